/*
 * Decides whether a guess earns praise and which rule supplies the words. FindMatch first turns
 * away guesses that are invalid, show nothing new without solving, or match too few letters. It
 * then takes the first rule in list order that fits and has a term to show, so narrow rules must
 * stand before broad ones.
 */
#include "game/board/compliments/compliment_rule.h"

#include <algorithm>

#include "engine/core/text.h"

namespace Brackenhold::Game::Board {
bool ComplimentRule::Matches(const ComplimentData& data) const {
  if (!data.IsValid()) return false;
  if (requireSolved && data.greenCount != data.wordLength) return false;
  if (data.greenCount < minGreenCount || (maxGreenCount >= 0 && data.greenCount > maxGreenCount)) return false;
  return data.yellowCount >= minYellowCount && (maxYellowCount < 0 || data.yellowCount <= maxYellowCount);
}

std::vector<std::string> ComplimentRule::UsableTerms() const {
  std::vector<std::string> usable;
  std::ranges::copy_if(terms, std::back_inserter(usable), [](const std::string& term) { return !Text::IsBlank(term); });
  return usable;
}

std::optional<ComplimentRule> ComplimentRule::FindMatch(const ComplimentData& data,
                                                        const std::vector<ComplimentRule>& rules,
                                                        float minimumMatchedLetterRatio) {
  if (!data.IsValid()) return std::nullopt;
  // A guess that only repeats what earlier rows showed earns nothing, unless it solves.
  if (!data.IsSolved() && !data.hasNewClues) return std::nullopt;
  const int matched = data.greenCount + data.yellowCount;
  // Needed for a minimum ratio of 0, which the next check would let a guess without any match
  // pass.
  if (matched == 0) return std::nullopt;
  // The small allowance keeps a rounding error from failing an exact share. At a minimum of 0.5, 2
  // of 5 letters give 0.4 and fail, 3 of 5 give 0.6 and pass.
  if (static_cast<double>(matched) / data.wordLength + 0.000001 < minimumMatchedLetterRatio) return std::nullopt;
  const auto found = std::ranges::find_if(
      rules, [&](const ComplimentRule& rule) { return rule.Matches(data) && !rule.UsableTerms().empty(); });
  return found == rules.end() ? std::nullopt : std::optional(*found);
}

std::vector<ComplimentRule> DefaultComplimentRules() {
  const std::vector<std::string> greens{"InGame/Compliment/Green/GreatGuess", "InGame/Compliment/Green/SoCool"};
  // Three greens and one yellow fit both the second and the third rule, and the order gives them
  // to the second. One green alone falls through to the fourth.
  return {
      {.name = "Solved",
       .requireSolved = true,
       .terms = {"InGame/Compliment/Solved/CrushedIt", "InGame/Compliment/Solved/Flawless",
                 "InGame/Compliment/Solved/Victory"}},
      {.name = "Three or more greens", .minGreenCount = 3, .terms = greens},
      {.name = "Greens and yellows",
       .minGreenCount = 1,
       .minYellowCount = 1,
       .terms = {"InGame/Compliment/Progress/AnswerAppearing"}},
      {.name = "Greens only", .minGreenCount = 1, .maxYellowCount = 0, .terms = greens},
      {.name = "Yellows only",
       .maxGreenCount = 0,
       .minYellowCount = 1,
       .terms = {"InGame/Compliment/Yellow/FoundClues"}},
  };
}

}  // namespace Brackenhold::Game::Board
