// How good a revealed guess was, for choosing a word of praise.
#pragma once

#include <algorithm>

#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

struct ComplimentData {
  int greenCount = 0;
  int yellowCount = 0;
  int wordLength = 0;
  /// The guess showed something that no earlier row had.
  bool hasNewClues = false;

  static ComplimentData FromGuess(const GuessFeedback& letters, bool hasNewClues) {
    const auto count = [&](LetterStatus status) {
      return static_cast<int>(std::ranges::count(letters, status, &WordLetterValidationData::letterStatus));
    };
    return {count(LetterStatus::Correct), count(LetterStatus::OnWrongPlace), static_cast<int>(letters.size()),
            hasNewClues};
  }

  bool IsValid() const {
    return wordLength > 0 && greenCount >= 0 && yellowCount >= 0 && greenCount + yellowCount <= wordLength;
  }
  bool IsSolved() const { return IsValid() && greenCount == wordLength; }
};

using ComplimentGameEvent = GameEventGeneric<ComplimentData>;

/// Raised after every revealed row.
inline PerRun<ComplimentGameEvent> onShowCompliment;

}  // namespace Brackenhold::Game::Board
