// Chooses the word offered to an idle player: one that agrees with everything the guesses and hints have shown, and
// that, played, would show a fixed share of the still unknown letters as present elsewhere. It is never the answer,
// and never places a letter correctly that is not already known to be in place. Letters are compared as they are:
// the caller passes the answer and the candidates normalised.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/records/level_save_data_model.h"

namespace Brackenhold::Game::Board::WordHelpSuggestionSelector {

inline constexpr float RevealRatio = 0.6f;
/// Per candidate list, matching or not.
inline constexpr int MaxCandidateWordsToInspect = 20000;

using Words = std::span<const std::u16string>;
using Guesses = const std::vector<GuessFeedback>*;
using RevealedHints = const std::vector<HintSaveData>*;

/// What is known of the hidden word.
struct WordKnowledge {
  std::map<int, char16_t> GreenPositions;
  /// Where a letter was shown present elsewhere, and so is not.
  std::map<char16_t, std::set<int>> OrangeForbiddenPositions;
  std::map<char16_t, int> MinimumKnownCounts;
  /// The most copies of a letter shown present elsewhere in one guess.
  std::map<char16_t, int> MinimumOrangeCounts;
  /// From a guess that marked a copy of the letter absent.
  std::map<char16_t, int> MaximumKnownCounts;
};

std::optional<WordHelpSuggestionData> TryCreateSuggestion(Words candidateWords, std::u16string_view finalAnswer,
                                                          Guesses guesses, RevealedHints revealedHints,
                                                          RandomSource* random = nullptr);
/// Asks the factory only when the preferred words give nothing.
std::optional<WordHelpSuggestionData> TryCreateSuggestionWithLazyFallback(
    Words preferredCandidateWords, const std::function<Words()>& fallbackCandidateWordsFactory,
    std::u16string_view finalAnswer, Guesses guesses, RevealedHints revealedHints, RandomSource* random = nullptr);
std::optional<WordHelpSuggestionData> TryCreateSuggestionWithFallback(Words preferred, Words fallback,
                                                                      std::u16string_view finalAnswer, Guesses guesses,
                                                                      RevealedHints revealedHints,
                                                                      RandomSource* random = nullptr);

WordKnowledge BuildKnowledge(Guesses guesses, RevealedHints revealedHints, std::u16string_view finalAnswer);
int CalculateKnownPositiveCount(const WordKnowledge& knowledge);
bool CandidateMatches(std::u16string_view candidate, std::u16string_view finalAnswer, const WordKnowledge& knowledge,
                      int requiredPositiveCount);
/// Letters shown in place or elsewhere.
int CountPositiveLetters(const GuessFeedback& validation);
std::map<char16_t, int> CountLetters(std::u16string_view word);

}  // namespace Brackenhold::Game::Board::WordHelpSuggestionSelector
