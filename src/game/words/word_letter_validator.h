// Colours a guess, and holds hard mode to what earlier guesses of the same word revealed. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::WordLetterValidator {

struct HardModeVerdict {
  /// The guess's feedback, accepted or not.
  GuessFeedback validLetters;
  /// The earlier records that the guess ignores: moved letters first, then missing ones.
  std::vector<WordLetterValidationData> invalidLetters;

  bool IsAccepted() const { return invalidLetters.empty(); }
};

/// Every copy of a letter in `word` is used once: exact matches take theirs first, the rest go from left to right.
/// Throws std::invalid_argument when the lengths differ.
GuessFeedback ValidateWord(std::u16string_view word, std::u16string_view playerInput);

/// Records the exact matches and blanks them in both words.
void CheckExactLetters(GuessFeedback& validLetters, std::u16string& playerInput, std::u16string& word);

/// An accepted guess joins the history.
HardModeVerdict ValidateWordHardMode(std::u16string_view word, std::u16string_view playerInput);

/// Appends one guess to the history and refills `NewRevealedLetters`.
void AddRevealedLetter(const GuessFeedback& data);
void DiscardRevealedLettersFromOtherWords(std::u16string_view word, int guessLength);
void ClearRevealedLetters();

bool IsRevealed(const WordLetterValidationData& data);

/// The history, oldest guess first.
const std::vector<GuessFeedback>& RevealedGuesses();
/// The records of the guess added last whose pair of letter and status was new.
const std::vector<WordLetterValidationData>& NewRevealedLetters();

}  // namespace Brackenhold::Game::WordLetterValidator
