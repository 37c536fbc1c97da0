// The board of a round: two guesses in with the third being typed, and a hard-mode Marathon word being revealed.
#include "gallery/board_stage.h"
#include "gallery/exhibit.h"
#include "game/board/guess_events.h"
#include "game/board/hard_mode.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/modes/level_events.h"
#include "game/words/word_letter_validator.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game;

void Type(std::u16string_view letters) {
  for (const char16_t letter : letters) Board::onKeyboardSingleOutput->Raise(letter);
}

void Typing(Studio& studio) {
  const LoadLevelDataModel level = SampleRound(studio, 2);
  ShowBoard(studio, GameMode::Journey, level);
  Type(level.CurrentWord.substr(0, studio.IsPersian() ? 2 : 3));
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
  const std::u16string answer = SampleRound(studio, 0).CurrentWord;
  Type(answer.substr(studio.IsPersian() ? 2 : 3));
  Board::onSubmitCorrectWord->Raise();
  studio.Wait(1.5);
  finishLevelGameEvent->Raise({.CurrentWord = answer, .IsWin = true, .Mode = GameMode::Journey});
  studio.Wait(2.3);  // Every unused row shows its bonus.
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
