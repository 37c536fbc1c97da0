// A board without a grid: the real keyboard, the hint handler and the word help, fed a level as the modes feed it.
#pragma once

#include "game/board/guess_events.h"
#include "game/board/hints/hint_events.h"
#include "game/board/hints/hint_handler.h"
#include "game/board/hints/word_help_controller.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_letter_validator.h"
#include "support/screen_test.h"

namespace Brackenhold::Game::Board {

// Tests reach the components through events and read the answers from the vectors below. The two
// hint listeners also write each used letter into level.SaveData, so a later Load or Reload raises
// a level that already holds the earlier hints.
class HintsTest : public Testing::ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    // Language and mode are set before the two components are added, so both find them in place
    // from their first frame.
    languageVariable->SetValue(LanguageModel::Of(LanguageType::English));
    gameModeVariable->SetValue(GameMode::Journey);
    Node& hints = Root().AddChild("Hints");
    handler = &hints.Add<HintHandler>();
    wordHelp = &hints.Add<WordHelpController>();
    onRevealLetterStatusToggled->RegisterListener({this, [this](bool on) { revealToggles.push_back(on); }});
    onRemoveLettersStatusToggled->RegisterListener({this, [this](bool on) { removeToggles.push_back(on); }});
    onRevealLetterHintUsed->RegisterListener({this, [this](const HintData& hint) {
                                                revealed.push_back(hint);
                                                level.SaveData->revealedLetters.push_back({hint.Letter, hint.Index});
                                              }});
    onRemoveLettersHintUsed->RegisterListener({this, [this](const RemoveLettersHintData& hint) {
                                                 removed.push_back(hint.Letters);
                                                 std::ranges::copy(hint.Letters,
                                                                   std::back_inserter(level.SaveData->removedLetters));
                                               }});
    onWordHelpSuggested->RegisterListener(
        {this, [this](const std::optional<WordHelpSuggestionData>& suggestion) { suggestions.push_back(suggestion); }});
    RunFrames();
  }

  /// Shows the keyboard and then loads the level, as the modes do. What the test put in the save stays.
  void Load(std::u16string word, std::vector<std::u16string> guesses = {}, int levelNumber = 2) {
    // The panel comes first because a keyboard listens only while it is shown; raised earlier, the
    // level would not reach it.
    ShowPanel(Ui::LurbinPanelIds::KEYBOARDENGLISH);
    // The right side is built before the assignment, so SaveData is still the old pointer. Guesses
    // therefore add up: a Load with one guess after another with one guess leaves two in the save.
    level = {.CurrentWord = word,
             .MaxAttempts = 6,
             .WordLength = static_cast<int>(word.size()),
             .CurrentLevel = levelNumber,
             .SaveData = level.SaveData};
    const std::u16string answer = WordNormalizeUtil::NormalizeStringAllLanguages(word, "English");
    for (const std::u16string& guess : guesses)
      level.SaveData->guesses.push_back(WordLetterValidator::ValidateWord(answer, guess));
    Reload();
  }

  // Sets both variables before raising the event, so a listener that reads them instead of its
  // argument sees the same level. Called alone, it replays the current save without showing the
  // panel again.
  void Reload() {
    currentWordVariable->SetValue(level.CurrentWord);
    loadLevelVariable->SetValue(level);
    loadLevelGameEvent->Raise(level);
  }

  // The feedback enters the save before the event, so a listener that counts the saved guesses
  // finds this one included. The event stands for an accepted guess, not a win: CLOUD goes through
  // it when the answer is PLANT.
  void Guess(std::u16string_view guess) {
    const GuessFeedback feedback = WordLetterValidator::ValidateWord(
        WordNormalizeUtil::NormalizeStringAllLanguages(level.CurrentWord, "English"), guess);
    level.SaveData->guesses.push_back(feedback);
    onPlayerSubmittedCorrectWord->Raise(feedback);
  }

  static void Reveal() { onTryUsingRevealLetterHint->Raise({}); }
  static void Remove() { onTryUsingRemoveLettersHint->Raise({}); }

  HintHandler* handler = nullptr;
  WordHelpController* wordHelp = nullptr;
  LoadLevelDataModel level;
  std::vector<bool> revealToggles;
  std::vector<bool> removeToggles;
  std::vector<HintData> revealed;
  std::vector<std::vector<char16_t>> removed;
  // An empty entry records that an offer was taken back.
  std::vector<std::optional<WordHelpSuggestionData>> suggestions;
};

}  // namespace Brackenhold::Game::Board
