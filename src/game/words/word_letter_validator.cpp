/*
 * Scores a guess against its word and, for hard mode, holds it to what earlier guesses revealed.
 * `ValidateWord` keeps nothing: it settles exact matches first, then hands out the remaining
 * copies. `ValidateWordHardMode` adds the shared `history`: it drops guesses that do not fit the
 * current word, lists what the new guess ignores, and stores the guess if accepted.
 * `AddRevealedLetter` stores a guess without those checks and works out which of its letters are
 * new.
 */
#include "game/words/word_letter_validator.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/per_run.h"

namespace Brackenhold::Game::WordLetterValidator {
namespace {

using Records = std::vector<WordLetterValidationData>;

struct History {
  std::vector<GuessFeedback> guesses;
  // What the latest `AddRevealedLetter` call found; each such call replaces it.
  Records newLetters;
  // The word of the last discard call; none before the first one and after a clear.
  std::optional<std::u16string> revealedForWord;
};
PerRun<History> history;

Records RevealedRecords() {
  Records revealed;
  for (const GuessFeedback& guess : history->guesses) std::ranges::copy_if(guess, back_inserter(revealed), IsRevealed);
  return revealed;
}

/// How many copies of `letter` the word is known to hold: the most that any one guess revealed.
std::ptrdiff_t KnownCopies(char16_t letter) {
  std::ptrdiff_t copies = 0;
  for (const GuessFeedback& guess : history->guesses) {
    const auto revealsLetter = [&](const auto& record) { return record.letter == letter && IsRevealed(record); };
    // Takes the maximum, not the sum: two guesses that each reveal one L may have met the same L.
    copies = std::max(copies, std::ranges::count_if(guess, revealsLetter));
  }
  return copies;
}

void AddMovedLetters(const Records& revealed, std::u16string_view guess, Records& refusals) {
  std::set<int> checked;
  for (const auto& record : revealed) {
    if (record.letterStatus != LetterStatus::Correct || !checked.insert(record.index).second) continue;
    // The index is within the guess because `ValidateWordHardMode` discards guesses with revealed
    // letters beyond its length first.
    if (guess[record.index] != record.letter) refusals.push_back(record);
  }
}

void AddMissingLetters(const Records& revealed, std::u16string_view guess, Records& refusals) {
  std::set<char16_t> checked;
  for (const auto& record : revealed) {
    const char16_t letter = record.letter;
    // If an earlier guess revealed two Ls, a guess with one L falls short, 1 against 2.
    if (!checked.insert(letter).second || std::ranges::count(guess, letter) >= KnownCopies(letter)) continue;
    const auto misplaced = std::ranges::find_if(revealed, [&](const auto& other) {
      return other.letter == letter && other.letterStatus == LetterStatus::OnWrongPlace;
    });
    // A letter known only in its exact places has no such record, but then one of those places is
    // unfilled and `AddMovedLetters` has reported it.
    if (misplaced != revealed.end()) refusals.push_back(*misplaced);
  }
}

}  // namespace

GuessFeedback ValidateWord(std::u16string_view word, std::u16string_view playerInput) {
  if (word.size() != playerInput.size()) throw std::invalid_argument("A guess must be as long as its word");
  GuessFeedback result(word.size());
  std::u16string guess(playerInput);
  std::u16string unmatched(word);
  CheckExactLetters(result, guess, unmatched);
  for (int i = 0; i < std::ssize(guess); ++i) {
    if (guess[i] == 0) continue;
    const size_t copy = unmatched.find(guess[i]);
    const bool found = copy != std::u16string::npos;
    // Each copy in the word can answer for one guessed letter only.
    if (found) unmatched[copy] = 0;
    result[i] = {found ? LetterStatus::OnWrongPlace : LetterStatus::Wrong, guess[i], i};
  }
  return result;
}

// Edits both strings: a matched unit becomes 0 in each, which tells `ValidateWord` to skip it. The
// record is written before that, as it reads the letter from `word`.
void CheckExactLetters(GuessFeedback& validLetters, std::u16string& playerInput, std::u16string& word) {
  for (int i = 0; i < std::ssize(word); ++i) {
    if (word[i] != playerInput.at(i)) continue;
    validLetters.at(i) = {LetterStatus::Correct, word[i], i};
    word[i] = playerInput[i] = 0;
  }
}

HardModeVerdict ValidateWordHardMode(std::u16string_view word, std::u16string_view playerInput) {
  HardModeVerdict verdict{.validLetters = ValidateWord(word, playerInput)};
  // Has to precede the collecting of records, or letters of a previous word would count against
  // this guess.
  DiscardRevealedLettersFromOtherWords(word, static_cast<int>(playerInput.size()));
  const Records revealed = RevealedRecords();
  AddMovedLetters(revealed, playerInput, verdict.invalidLetters);
  AddMissingLetters(revealed, playerInput, verdict.invalidLetters);
  if (verdict.IsAccepted()) history->guesses.push_back(verdict.validLetters);
  return verdict;
}

void AddRevealedLetter(const GuessFeedback& data) {
  std::set<std::pair<char16_t, LetterStatus>> seen;
  for (const GuessFeedback& guess : history->guesses) {
    for (const auto& record : guess) seen.emplace(record.letter, record.letterStatus);
  }
  Records newLetters;
  for (const auto& record : data) {
    // A letter counts as new once for each status, so one that moves from the wrong place to the
    // right one is listed again. The guess joins the history only afterwards, or nothing in it
    // would be new.
    if (seen.emplace(record.letter, record.letterStatus).second) newLetters.push_back(record);
  }
  history->guesses.push_back(data);
  history->newLetters = std::move(newLetters);
}

void DiscardRevealedLettersFromOtherWords(std::u16string_view word, int guessLength) {
  if (history->revealedForWord && *history->revealedForWord != word) history->guesses.clear();
  history->revealedForWord = word;
  const auto liesOutside = [&](const WordLetterValidationData& record) {
    return IsRevealed(record) && (record.index < 0 || record.index >= guessLength);
  };
  // One revealed letter out of range drops its whole guess: for a length of 5, indexes 0 to 4 fit.
  // Wrong letters are not tested.
  std::erase_if(history->guesses, [&](const GuessFeedback& guess) { return std::ranges::any_of(guess, liesOutside); });
}

void ClearRevealedLetters() {
  history->guesses.clear();
  history->revealedForWord.reset();
}

bool IsRevealed(const WordLetterValidationData& data) {
  return data.letterStatus == LetterStatus::OnWrongPlace || data.letterStatus == LetterStatus::Correct;
}

// This and the next function return references into `history`, so later guesses change what the
// caller sees.
const std::vector<GuessFeedback>& RevealedGuesses() { return history->guesses; }

const std::vector<WordLetterValidationData>& NewRevealedLetters() { return history->newLetters; }

}  // namespace Brackenhold::Game::WordLetterValidator
