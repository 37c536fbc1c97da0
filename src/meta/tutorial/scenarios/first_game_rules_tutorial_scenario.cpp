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
#include "meta/tutorial/scenarios/scenario_steps.h"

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

constexpr const char* kLesson = "FirstGameRules";

std::string Term(std::string_view step) { return LineTerm(kLesson, step); }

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

/// The guide greets the player and says what the game is about, then steps aside.
Routine Introduce(std::shared_ptr<TutorialContext> context) {
  context->ShowOverlay();
  co_await Delay(0.7);
  co_await context->ShowCharacter(Corner(Happy, Entry::Default));
  context->SetContinueButtonActive(true);
  co_await Line(context, kLesson, "IntroA");
  co_await context->ShowCharacter(Corner(TutorialCharacterExpression::Thinking, Entry::InPlace));
  co_await Line(context, kLesson, "IntroC");
  co_await Line(context, kLesson, "IntroD");
  co_await StepAside(context);
}

/// After a prescribed guess the keys rest while the guide talks.
void RestKeys(const TutorialContext& context) {
  context.SetContinueButtonActive(true);
  context.DisableTarget(Keyboard);
  context.DisableTarget(SubmitButton);
}

/// The guess's shaded row stops being a target.
void ReleaseRow(const TutorialContext& context, NewWord* row) {
  context.DisableTarget(FirstGuessRow);
  TutorialScenarioTargetHelper::RemoveTarget(&row->GetNode(), FirstGuessRow);
}

/// Points at the two grey cells at once while the guide says what grey means.
Routine ExplainGray(std::shared_ptr<TutorialContext> context, NewLetterCell* gray1, NewLetterCell* gray2) {
  context->EnableTarget(LetterCell);
  context->PointTo(LetterCell, 0);
  co_await context->ShowCharacter(Middle(Neutral, Entry::InPlace));
  co_await Line(context, kLesson, "Gray1");
  context->HidePointer();
  context->DisableTarget(LetterCell);
  for (NewLetterCell* gray : {gray1, gray2}) TutorialScenarioTargetHelper::RemoveTarget(&gray->GetNode(), LetterCell);
}

/// After the second guess: how close it came, and the word left to the player.
Routine HandOver(std::shared_ptr<TutorialContext> context, NewWord* row) {
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, kLesson, "CloseToAnswer");
  co_await context->ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, kLesson, "TryGuess");
  context->SetContinueButtonActive(false);
  context->ShowSkipButton(false);
  ReleaseRow(*context, row);
  co_await StepAside(context);
}

/// The player guesses alone until the word is found, and each loss gives back the last four guesses.
Routine PlayAlone(std::shared_ptr<TutorialContext> context) {
  context->HidePointer();
  context->HideOverlay();
  context->RestoreInput();
  context->BeginWatchingFreeGuessResult();
  co_await context->WaitForFreeGuessResult();
  while (context->FreeGuessResult() == TutorialFreeGuessResult::Lose) {
    context->ShowOverlay();
    context->SetContinueButtonActive(true);
    context->ShowSkipButton(true);
    co_await context->ShowCharacter(Corner(Sad, Entry::FromLeft));
    co_await Line(context, kLesson, "RunOutOfGuesses");
    context->SetCharacter(Corner(TutorialCharacterExpression::Warning, Entry::InPlace));
    co_await Line(context, kLesson, "YouMayLose");
    context->SetCharacter(Corner(TutorialCharacterExpression::Thinking, Entry::InPlace));
    co_await Line(context, kLesson, "ExtraGuesses");
    co_await StepAside(context);
    context->HideOverlay();
    context->SetContinueButtonActive(false);
    context->ShowSkipButton(false);
    context->ClearLastTutorialGuesses(4);
    context->BeginWatchingFreeGuessResult();
    co_await context->WaitForFreeGuessResult();
  }
}

/// The word is found: the guide says goodbye and lets the win through.
Routine Farewell(std::shared_ptr<TutorialContext> context) {
  context->SetContinueButtonActive(true);
  context->ShowSkipButton(true);
  context->ShowOverlay();
  co_await context->ShowCharacter(Corner(Happy, Entry::FromLeft));
  co_await Line(context, kLesson, "WellDone");
  co_await Line(context, kLesson, "YouAreReady");
  co_await context->ShowCharacter(Corner(Happy, Entry::InPlace));
  co_await Line(context, kLesson, "NextLevel");
  co_await StepAside(context);
  context->HidePointer();
  context->HideOverlay();
  context->ReleaseBlockedTutorialWin();
  context->Complete();
}

}  // namespace

Routine FirstGameRulesTutorialScenario::Run(std::shared_ptr<TutorialContext> context) {
  const LessonWords words = WordsFor(Localization::Language());
  TutorialContext& lesson = *context;
  lesson.ClearCurrentLevelProgressForTutorial();
  co_await Introduce(context);

  // The first prescribed guess.
  co_await lesson.ShowCharacter(Middle(Happy, Entry::Default));
  co_await Say(context, kLesson, "FirstGuess", {{"0", words.firstGuess}});
  lesson.SetContinueButtonActive(false);
  NewWord* firstRow = EmptyRow(lesson);
  if (!firstRow) co_return Log::Error("FirstGameRulesTutorialScenario: Could not find empty word row for first guess.");
  co_await PlayPrescribedGuess(context, firstRow, words.firstGuess);
  RestKeys(lesson);
  co_await lesson.ShowCharacter(Middle(Happy, Entry::InPlace));
  co_await Line(context, kLesson, "Congrats");
  co_await Line(context, kLesson, "ColorsIntro");

  // The colours of the first guess, one at a time.
  ReleaseRow(lesson, firstRow);
  NewLetterCell* greenCell = PointAtCell(lesson, words.green1, LetterStatus::Correct,
                                         "FirstGameRulesTutorialScenario: Could not find green cell '{}'.");
  if (!greenCell) co_return;
  co_await Line(context, kLesson, "Green1");
  Unmark(lesson, greenCell);
  NewLetterCell* orangeCell = PointAtCell(lesson, words.orange1, LetterStatus::OnWrongPlace,
                                          "FirstGameRulesTutorialScenario: Could not find orange cell '{}'.");
  if (!orangeCell) co_return;
  co_await Line(context, kLesson, "Orange1");
  co_await lesson.ShowCharacter(Middle(TutorialCharacterExpression::Thinking, Entry::InPlace));
  co_await Line(context, kLesson, "OrangeTip1");
  Unmark(lesson, orangeCell);
  NewLetterCell* garyCell1 = FindGrayCell(lesson, words.gray1);
  NewLetterCell* garyCell2 = garyCell1 ? FindGrayCell(lesson, words.gray2) : nullptr;
  if (!garyCell2) co_return;
  co_await ExplainGray(context, garyCell1, garyCell2);

  // The second prescribed guess.
  co_await Say(context, kLesson, "SecondGuess", {{"0", words.secondGuess}});
  lesson.SetContinueButtonActive(false);
  NewWord* secondRow = EmptyRow(lesson);
  if (!secondRow)
    co_return Log::Error("FirstGameRulesTutorialScenario: Could not find empty word row for second guess.");
  co_await PlayPrescribedGuess(context, secondRow, words.secondGuess);
  RestKeys(lesson);
  lesson.RestoreInput();
  const Game::Board::NewWordsTable* grid = lesson.WordsTable();
  if (!grid || !grid->GetLastFilledWord()) {
    co_return Log::Error("FirstGameRulesTutorialScenario: Could not find last submitted row.");
  }
  co_await HandOver(context, secondRow);
  co_await PlayAlone(context);
  co_await Farewell(context);
}

}  // namespace Brackenhold::Meta::Tutorial
