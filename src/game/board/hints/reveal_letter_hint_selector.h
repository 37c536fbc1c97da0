// Chooses which unknown position of the hidden word the reveal-letter hint shows: one whose letter the guesses never
// typed, or else typed least often.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board::RevealLetterHintSelector {

/// Among `candidateIndices`, those outside the answer skipped. Ties are broken with `random`, or with the run's
/// stream. Nothing when there is no candidate.
std::optional<int> TrySelectIndex(std::span<const int> candidateIndices, std::u16string_view answer,
                                  const std::vector<GuessFeedback>* guesses, RandomSource* random = nullptr);

/// How often each letter was typed, copies in one guess counted apart. Records without a status are not counted.
std::map<char16_t, int> CountLetterAppearances(const std::vector<GuessFeedback>* guesses);

}  // namespace Brackenhold::Game::Board::RevealLetterHintSelector
