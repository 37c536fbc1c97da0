/*
 * Counts how often each letter was typed over the guesses, ranks the candidate positions by the
 * count of the answer's letter there, and picks at random among the lowest.
 */
#include "game/board/hints/reveal_letter_hint_selector.h"

#include <utility>

namespace Brackenhold::Game::Board::RevealLetterHintSelector {

std::map<char16_t, int> CountLetterAppearances(const std::vector<GuessFeedback>* guesses) {
  std::map<char16_t, int> counts;
  if (!guesses) return counts;
  for (const GuessFeedback& guess : *guesses) {
    for (const WordLetterValidationData& record : guess) {
      if (record.letterStatus != LetterStatus::None && record.letter != u'\0') ++counts[record.letter];
    }
  }
  return counts;
}

std::optional<int> TrySelectIndex(std::span<const int> candidateIndices, std::u16string_view answer,
                                  const std::vector<GuessFeedback>* guesses, RandomSource* random) {
  if (candidateIndices.empty() || answer.empty()) return std::nullopt;
  const std::map<char16_t, int> counts = CountLetterAppearances(guesses);

  // A letter never typed beats every typed one; among typed ones the least typed wins.
  std::vector<int> best;
  std::pair<bool, int> bestKey;
  for (const int position : candidateIndices) {
    if (position < 0 || position >= static_cast<int>(answer.size())) continue;
    const auto found = counts.find(answer[position]);
    const int typed = found == counts.end() ? 0 : found->second;
    // Pairs compare the flag first and the count second. If the letters at positions 0, 1 and 2
    // were typed twice, once and never, their keys are {true, 2}, {true, 1} and {false, 0}, and
    // position 2 wins.
    const std::pair key{typed != 0, typed};
    if (best.empty() || key < bestKey) {
      best = {position};
      bestKey = key;
    } else if (key == bestKey) {
      best.push_back(position);
    }
  }
  // Reached when every candidate lay outside the answer, so Pick is not given an empty list.
  if (best.empty()) return std::nullopt;
  return (random ? *random : Random::Source()).Pick(best);
}

}  // namespace Brackenhold::Game::Board::RevealLetterHintSelector
