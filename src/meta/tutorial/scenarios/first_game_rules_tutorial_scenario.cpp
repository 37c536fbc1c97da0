#include "meta/tutorial/scenarios/first_game_rules_tutorial_scenario.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/localization/localization.h"
#include "game/board/grid/new_words_table.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/core/tutorial_scenario_target_helper.h"
#include "meta/tutorial/core/tutorial_word_cell_finder.h"
#include "meta/tutorial/scenarios/scenario_poses.h"

namespace Brackenhold::Meta::Tutorial {
namespace {

using Game::LetterStatus;
using Game::Board::NewLetterCell;
using Game::Board::NewWord;
using enum TutorialCharacterExpression;
using enum TutorialTargetId;

/// The guesses and the letters whose colours the lesson explains: against the answer, the first guess has one green,
/// one orange and two grey letters.
struct LessonWords {
  std::string firstGuess;
  std::string secondGuess;
  std::string answerWord;
  char16_t green1;
  char16_t orange1;
  char16_t gray1;
  char16_t gray2;
};

LessonWords WordsFor(std::string_view language) {
  if (language == "Persian") return {"بزرگ", "بارز", "بازی", u'\u0628', u'\u0632', u'\u0631', u'\u06AF'};
  return {"SLIM", "SAIL", "SALT", u'S', u'L', u'I', u'M'};
}

std::string Term(std::string_view step) { return LineTerm("FirstGameRules", step); }

std::string LetterText(char16_t letter) { return Text::ToUtf8(std::u16string(1, letter)); }

/// Shades the row that the prescribed guess goes into, lifts it with the keyboard and the submit button, and waits
/// until that very word has been revealed in it.
Routine PlayPrescribedGuess(std::shared_ptr<TutorialContext> context, NewWord* row, std::string word) {
  row->ActivateCellShadeForTutorial();
  context->RegisterCleanup({row, &NewWord::InactivateCellShadeForTutorial});
  TutorialScenarioTargetHelper::AddTarget(&row->GetNode(), FirstGuessRow);
  for (const TutorialTargetId target : {Keyboard, SubmitButton, FirstGuessRow}) context->EnableTarget(target);
  co_await context->WaitForExpectedGuess(std::move(word), Term("InvalidWord"), Term("UndesiredWord"), Warning,
                                         Thinking);
}

/// Points at the cell of the last guess that shows `letter` in that colour; null, logged, when there is none.
NewLetterCell* PointAtCell(const TutorialContext& context, char16_t letter, LetterStatus status,
                           fmt::format_string<std::string> missing) {
  NewLetterCell* cell = TutorialWordCellFinder::FindLastSubmittedCell(&context, letter, status);
  if (!cell) {
    Log::Error(missing, LetterText(letter));
    return nullptr;
  }
  TutorialScenarioTargetHelper::PointTo(&context, &cell->GetNode(), LetterCell);
  return cell;
}

/// Marks, without pointing, a cell of the last guess that shows `letter` as absent; null, logged, when there is none.
NewLetterCell* FindGrayCell(const TutorialContext& context, char16_t letter) {
  NewLetterCell* cell = TutorialWordCellFinder::FindLastSubmittedCell(&context, letter, LetterStatus::Wrong);
  if (!cell) {
    Log::Error("FirstGameRulesTutorialScenario: Could not find gray cell '{}'.", LetterText(letter));
    return nullptr;
  }
  TutorialScenarioTargetHelper::AddTarget(&cell->GetNode(), LetterCell);
  return cell;
}

void Unmark(const TutorialContext& context, NewLetterCell* cell) {
  context.DisableTarget(LetterCell);
  TutorialScenarioTargetHelper::RemoveTarget(&cell->GetNode(), LetterCell);
}

NewWord* EmptyRow(const TutorialContext& context) {
  const Game::Board::NewWordsTable* grid = context.WordsTable();
  return grid ? grid->GetEmptyWord() : nullptr;
}

}  // namespace

Routine FirstGameRulesTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const LessonWords words = WordsFor(Localization::Language());
  TutorialContext& lesson = *context;
  auto say = [&lesson](std::string_view step, TermParameters parameters = {}) {
    return lesson.ShowDialogueAnimated(Term(step), std::move(parameters));
  };

  lesson.ClearCurrentLevelProgressForTutorial();
  lesson.ShowOverlay();
  co_await Delay(0.7);
  co_await lesson.ShowCharacter(Corner(Happy, Entry::Default));
  lesson.SetContinueButtonActive(true);
  co_await say("IntroA");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Corner(TutorialCharacterExpression::Thinking, Entry::InPlace));
  co_await say("IntroC");
  co_await lesson.WaitForContinue();
  co_await say("IntroD");
  co_await lesson.WaitForContinue();
  co_await lesson.HideDialogueAnimated();
  co_await lesson.HideCharacterAnimated();

  // The first prescribed guess.
  co_await lesson.ShowCharacter(Middle(Happy, Entry::Default));
  co_await say("FirstGuess", {{"0", words.firstGuess}});
  lesson.SetContinueButtonActive(false);
  NewWord* currentEmptyWord = EmptyRow(lesson);
  if (!currentEmptyWord) {
    co_return Log::Error("FirstGameRulesTutorialScenario: Could not find empty word row for first guess.");
  }
  co_await PlayPrescribedGuess(context, currentEmptyWord, words.firstGuess);

  lesson.SetContinueButtonActive(true);
  lesson.DisableTarget(Keyboard);
  lesson.DisableTarget(SubmitButton);
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await say("Congrats");
  co_await lesson.WaitForContinue();
  co_await say("ColorsIntro");
  co_await lesson.WaitForContinue();

  // The colours of the first guess, one at a time.
  lesson.DisableTarget(FirstGuessRow);
  TutorialScenarioTargetHelper::RemoveTarget(&currentEmptyWord->GetNode(), FirstGuessRow);
  NewLetterCell* greenCell = PointAtCell(lesson, words.green1, LetterStatus::Correct,
                                         "FirstGameRulesTutorialScenario: Could not find green cell '{}'.");
  if (!greenCell) co_return;
  co_await say("Green1");
  co_await lesson.WaitForContinue();
  Unmark(lesson, greenCell);
  NewLetterCell* orangeCell = PointAtCell(lesson, words.orange1, LetterStatus::OnWrongPlace,
                                          "FirstGameRulesTutorialScenario: Could not find orange cell '{}'.");
  if (!orangeCell) co_return;
  co_await say("Orange1");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Middle(TutorialCharacterExpression::Thinking, Entry::InPlace));
  co_await say("OrangeTip1");
  co_await lesson.WaitForContinue();
  Unmark(lesson, orangeCell);
  NewLetterCell* garyCell1 = FindGrayCell(lesson, words.gray1);
  NewLetterCell* garyCell2 = garyCell1 ? FindGrayCell(lesson, words.gray2) : nullptr;
  if (!garyCell2) co_return;
  lesson.EnableTarget(LetterCell);
  lesson.PointTo(LetterCell, 0);
  co_await lesson.ShowCharacter(Middle(Neutral, Entry::InPlace));
  co_await say("Gray1");
  co_await lesson.WaitForContinue();
  lesson.HidePointer();
  lesson.DisableTarget(LetterCell);
  for (NewLetterCell* gray : {garyCell1, garyCell2})
    TutorialScenarioTargetHelper::RemoveTarget(&gray->GetNode(), LetterCell);

  // The second prescribed guess.
  co_await say("SecondGuess", {{"0", words.secondGuess}});
  lesson.SetContinueButtonActive(false);
  currentEmptyWord = EmptyRow(lesson);
  if (!currentEmptyWord) {
    co_return Log::Error("FirstGameRulesTutorialScenario: Could not find empty word row for second guess.");
  }
  co_await PlayPrescribedGuess(context, currentEmptyWord, words.secondGuess);

  lesson.SetContinueButtonActive(true);
  lesson.DisableTarget(Keyboard);
  lesson.DisableTarget(SubmitButton);
  lesson.RestoreInput();
  const Game::Board::NewWordsTable* grid = lesson.WordsTable();
  if (!grid || !grid->GetLastFilledWord()) {
    co_return Log::Error("FirstGameRulesTutorialScenario: Could not find last submitted row.");
  }
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await say("CloseToAnswer");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await say("TryGuess");
  co_await lesson.WaitForContinue();
  lesson.SetContinueButtonActive(false);
  lesson.ShowSkipButton(false);
  lesson.DisableTarget(FirstGuessRow);
  TutorialScenarioTargetHelper::RemoveTarget(&currentEmptyWord->GetNode(), FirstGuessRow);
  co_await lesson.HideDialogueAnimated();
  co_await lesson.HideCharacterAnimated();

  // Alone, until the word is found; every loss gives back the last four guesses.
  lesson.HidePointer();
  lesson.HideOverlay();
  lesson.RestoreInput();
  lesson.BeginWatchingFreeGuessResult();
  co_await lesson.WaitForFreeGuessResult();
  while (lesson.FreeGuessResult() == TutorialFreeGuessResult::Lose) {
    lesson.ShowOverlay();
    lesson.SetContinueButtonActive(true);
    lesson.ShowSkipButton(true);
    co_await lesson.ShowCharacter(Corner(Sad, Entry::FromLeft));
    co_await say("RunOutOfGuesses");
    co_await lesson.WaitForContinue();
    lesson.SetCharacter(Corner(TutorialCharacterExpression::Warning, Entry::InPlace));
    co_await say("YouMayLose");
    co_await lesson.WaitForContinue();
    lesson.SetCharacter(Corner(TutorialCharacterExpression::Thinking, Entry::InPlace));
    co_await say("ExtraGuesses");
    co_await lesson.WaitForContinue();
    co_await lesson.HideDialogueAnimated();
    co_await lesson.HideCharacterAnimated();
    lesson.HideOverlay();
    lesson.SetContinueButtonActive(false);
    lesson.ShowSkipButton(false);
    lesson.ClearLastTutorialGuesses(4);
    lesson.BeginWatchingFreeGuessResult();
    co_await lesson.WaitForFreeGuessResult();
  }

  lesson.SetContinueButtonActive(true);
  lesson.ShowSkipButton(true);
  lesson.ShowOverlay();
  co_await lesson.ShowCharacter(Corner(Happy, Entry::FromLeft));
  co_await say("WellDone");
  co_await lesson.WaitForContinue();
  co_await say("YouAreReady");
  co_await lesson.WaitForContinue();
  co_await lesson.ShowCharacter(Corner(Happy, Entry::InPlace));
  co_await say("NextLevel");
  co_await lesson.WaitForContinue();
  co_await lesson.HideDialogueAnimated();
  co_await lesson.HideCharacterAnimated();
  lesson.HidePointer();
  lesson.HideOverlay();
  lesson.ReleaseBlockedTutorialWin();
  lesson.Complete();
}

}  // namespace Brackenhold::Meta::Tutorial
