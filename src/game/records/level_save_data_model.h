// The state of a level in progress, as it is stored after every guess and hint.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "game/records/game_mode.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game {

/// A letter that the lamp showed, and its position in the answer.
struct HintSaveData {
  char16_t Letter = 0;
  int Index = 0;

  bool operator==(const HintSaveData&) const = default;

  LURBIN_JSON(Letter, Index)
};

/// The defaults are an empty save.
struct LevelSaveDataModel {
  static constexpr int kNoValue = -1;

  std::vector<GuessFeedback> guesses;
  /// What the dart took off the keyboard.
  std::vector<char16_t> removedLetters;
  std::vector<HintSaveData> revealedLetters;
  int currentLevel = kNoValue;
  std::u16string currentWord;
  /// Extra guesses included.
  int maxAttempts = kNoValue;
  bool hasExtraGuess = false;
  /// The level's start has been reported.
  bool isLevelStartedBefore = false;
  bool isDailyChallengePlus = false;
  Modes gameMode = Modes::Journey;

  bool operator==(const LevelSaveDataModel&) const = default;

  void MapJson(JsonMapper& json) {
    json.Fields("guesses, removedLetters, revealedLetters, currentLevel", guesses, removedLetters, revealedLetters,
                currentLevel);
    json.Field("currentWord", currentWord, {.emptyAsNull = true});
    json.Fields("maxAttempts, hasExtraGuess, isLevelStartedBefore, isDailyChallengePlus, gameMode", maxAttempts,
                hasExtraGuess, isLevelStartedBefore, isDailyChallengePlus, gameMode);
  }
};

/// Whether every letter of the guess is in its place.
inline bool IsSolved(const GuessFeedback& guess) {
  return !guess.empty() && std::ranges::all_of(guess, [](const WordLetterValidationData& letter) {
    return letter.letterStatus == LetterStatus::Correct;
  });
}

/// Whether the save's last guess found the word, even if its reveal was never seen.
inline bool EndsInWin(const LevelSaveDataModel& save) { return !save.guesses.empty() && IsSolved(save.guesses.back()); }

}  // namespace Brackenhold::Game
