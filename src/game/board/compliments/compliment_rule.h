// Which revealed guesses earn a word of praise, and which words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/board/compliments/compliment_data.h"

namespace Brackenhold::Game::Board {

struct ComplimentRule {
  /// For reading the list; never shown.
  std::string name;
  bool requireSolved = false;
  int minGreenCount = 0;
  /// Below 0: no limit.
  int maxGreenCount = -1;
  int minYellowCount = 0;
  /// Below 0: no limit.
  int maxYellowCount = -1;
  std::vector<std::string> terms;

  bool Matches(const ComplimentData& data) const;
  /// The terms that are not blank.
  std::vector<std::string> UsableTerms() const;

  /// The first rule that fits a guess that solved the word or showed something new, and matched at least
  /// `minimumMatchedLetterRatio` of its letters.
  static std::optional<ComplimentRule> FindMatch(const ComplimentData& data, const std::vector<ComplimentRule>& rules,
                                                 float minimumMatchedLetterRatio);
};

/// Tried in this order: solved, three or more greens, greens and yellows, greens only, yellows only.
std::vector<ComplimentRule> DefaultComplimentRules();

}  // namespace Brackenhold::Game::Board
