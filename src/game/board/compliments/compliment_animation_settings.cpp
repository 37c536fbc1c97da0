/*
 * Turns the tunables into numbers that a flight can use: how long its phases last, which
 * choreography comes next and which way the text travels. Nothing here keeps state; the caller
 * passes in the previous type and the random number.
 */
#include "game/board/compliments/compliment_animation_settings.h"

#include <algorithm>

namespace Brackenhold::Game::Board {

ComplimentAnimationTiming ComplimentAnimationSettings::CalculateTiming(int visibleCharacters) const {
  const float shortest = std::max(0.1f, minimumDuration);
  // Lifting the upper bound to the lower one keeps std::clamp defined when the two are set the
  // wrong way round.
  const float longest = std::max(shortest, maximumDuration);
  // Five characters want 1.15 + 5 * 0.055 = 1.425 s, which the default minimum lifts to 2.2; 30
  // characters want 2.8 and keep it.
  const float wanted = std::max(0.0f, baseDuration) +
                       std::max(0.0f, secondsPerCharacter) * static_cast<float>(std::max(0, visibleCharacters));
  const float total = std::clamp(wanted, shortest, longest);
  return {.enter = total * 0.18f, .settle = total * 0.12f, .hold = total * 0.52f, .exit = total * 0.18f};
}

ComplimentAnimationType ComplimentAnimationSettings::SelectType(const std::vector<ComplimentAnimationType>& types,
                                                                std::optional<ComplimentAnimationType> previous,
                                                                int randomIndex) {
  std::vector<ComplimentAnimationType> candidates;
  for (const ComplimentAnimationType type : types) {
    const bool defined = type >= ComplimentAnimationType::FromBottom && type <= ComplimentAnimationType::LeftToRight;
    // Duplicates are dropped, so listing a type twice does not make it likelier.
    if (defined && type != previous && std::ranges::find(candidates, type) == candidates.end()) {
      candidates.push_back(type);
    }
  }
  if (!candidates.empty()) {
    const auto count = static_cast<int>(candidates.size());
    // The second modulo brings a negative index into range: -1 with 4 candidates gives -1, then 3.
    return candidates[static_cast<std::size_t>(((randomIndex % count) + count) % count)];
  }
  // With nothing else to choose from, a listed previous type may repeat.
  if (previous && std::ranges::find(types, *previous) != types.end()) return *previous;
  return ComplimentAnimationType::FromBottom;
}

Vec2 ComplimentAnimationSettings::GetDirection(ComplimentAnimationType type) {
  switch (type) {
    case ComplimentAnimationType::FromTop: return {0, -1};
    case ComplimentAnimationType::RightToLeft: return {-1, 0};
    case ComplimentAnimationType::LeftToRight: return {1, 0};
    case ComplimentAnimationType::FromBottom:
    case ComplimentAnimationType::Smash: break;
  }
  return {0, 1};
}

}  // namespace Brackenhold::Game::Board
