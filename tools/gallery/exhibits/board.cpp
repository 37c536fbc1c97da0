// The board of a round: two guesses in with the third being typed, and a hard-mode Marathon word being revealed.
#include "gallery/exhibit.h"
#include "game/board/guess_events.h"
#include "game/board/hard_mode.h"
#include "game/board/views/new_in_game_view.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_manager.h"
#include "game/words/word_letter_validator.h"
#include "game/words/word_validator_cached.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game;

/// The board with a level of that mode on it and its keyboard shown.
void ShowBoard(Studio& studio, GameMode mode, const LoadLevelDataModel& level) {
  studio.Stage().Add<ResourceManager>();
  Instantiate(Board::BuildInGameView, studio.Stage());
  gameModeVariable->SetValue(mode);
  WordValidatorCached::LoadLevelWords(CurrentLanguageName(), level.WordLength);
  loadLevelVariable->SetValue(level);
  studio.ShowPanel(studio.IsPersian() ? LurbinPanelIds::KEYBOARDPERSIAN : LurbinPanelIds::KEYBOARDENGLISH);
  loadLevelGameEvent->Raise(level);
  studio.Wait(1);
}

void Type(std::u16string_view letters) {
  for (const char16_t letter : letters) Board::onKeyboardSingleOutput->Raise(letter);
}

void Typing(Studio& studio) {
  const std::u16string answer = studio.IsPersian() ? u"پنجره" : u"PLANT";
  const std::vector<std::u16string> guesses = studio.IsPersian() ? std::vector<std::u16string>{u"دریچه", u"ستاره"}
                                                                 : std::vector<std::u16string>{u"CLOUD", u"PLATE"};
  auto save = std::make_shared<LevelSaveDataModel>();
  for (const auto& guess : guesses) save->guesses.push_back(WordLetterValidator::ValidateWord(answer, guess));
  ShowBoard(studio, GameMode::Journey,
            {.CurrentWord = answer, .MaxAttempts = 6, .WordLength = 5, .CurrentLevel = 14, .SaveData = save});
  Type(answer.substr(0, studio.IsPersian() ? 2 : 3));
  studio.Wait(0.5);
}

/// The second guess drops a clue and is refused; the third is caught turning over.
void Reveal(Studio& studio) {
  Board::hardModeStatus->SetValue(true);
  const std::u16string answer = studio.IsPersian() ? u"دریا" : u"SALT";
  ShowBoard(studio, GameMode::Marathon, {.CurrentWord = answer, .MaxAttempts = 6, .WordLength = 4, .CurrentLevel = 12});
  const std::vector<std::u16string> guesses = studio.IsPersian()
                                                  ? std::vector<std::u16string>{u"درست", u"باغی", u"دریا"}
                                                  : std::vector<std::u16string>{u"STAR", u"SOFT", u"SALT"};
  for (const std::u16string& guess : guesses) {
    Type(guess);
    Board::onSubmitCorrectWord->Raise();
    if (guess == guesses[1]) {
      studio.Wait(0.4);
      for (std::size_t i = 0; i < guess.size(); ++i) Board::onLastCharacterRemoved->Raise();
    } else {
      studio.Wait(guess == guesses.back() ? 0.42 : 1.8);
    }
  }
}

/// Solved at the third guess: the praise, and a bonus on every row left over.
void Win(Studio& studio) {
  Typing(studio);
  const std::u16string answer = studio.IsPersian() ? u"پنجره" : u"PLANT";
  Type(answer.substr(studio.IsPersian() ? 2 : 3));
  Board::onSubmitCorrectWord->Raise();
  studio.Wait(1.5);
  finishLevelGameEvent->Raise({.CurrentWord = answer, .IsWin = true, .Mode = GameMode::Journey});
  studio.Wait(1.1);
}

/// A Marathon round after a lost streak, with the offer to buy it back in the head.
void RestoreStreak(Studio& studio) {
  const std::u16string answer = studio.IsPersian() ? u"دریا" : u"SALT";
  ShowBoard(studio, GameMode::Marathon,
            {.CurrentWord = answer,
             .MaxAttempts = 6,
             .WordLength = 4,
             .CurrentLevel = 0,
             .isRestoreReady = true,
             .OnRestoreCallback = {&studio.Stage(), [] {}}});
}

/// An early level with short words, whose grid reaches the keys, and the word help's offer after two guesses.
void WordHelp(Studio& studio) {
  const std::u16string answer = studio.IsPersian() ? u"دریا" : u"SALT";
  auto save = std::make_shared<LevelSaveDataModel>();
  for (const std::u16string& guess : studio.IsPersian() ? std::vector<std::u16string>{u"درست", u"باغی"}
                                                        : std::vector<std::u16string>{u"STAR", u"SOFT"}) {
    save->guesses.push_back(WordLetterValidator::ValidateWord(answer, guess));
  }
  ShowBoard(studio, GameMode::Journey,
            {.CurrentWord = answer, .MaxAttempts = 6, .WordLength = 4, .CurrentLevel = 3, .SaveData = save});
  Board::onWordHelpSuggested->Raise(
      Board::WordHelpSuggestionData{.SuggestedWord = studio.IsPersian() ? u"دانا" : u"SAIL"});
  studio.Wait(0.6);
}

const Exhibits kBoard{{"Board", Typing},
                      {"BoardReveal", Reveal},
                      {"BoardWin", Win},
                      {"BoardRestoreStreak", RestoreStreak},
                      {"BoardWordHelp", WordHelp}};

}  // namespace
}  // namespace Brackenhold::Gallery
