/*
 * Draws in two rolls: the first decides whether the player joins any arm, the second which one.
 */
#include "backend/data/remote_config/challenger.h"

#include "engine/core/random.h"

namespace Brackenhold::Pelm::RemoteConfig {

std::optional<Challenger> PickAChallenger(std::vector<Challenger> challengers) {
  float sum = 0;
  for (const Challenger& challenger : challengers) sum += static_cast<float>(challenger.PercentInWholeUsers);
  // Shares of 10 and 20 sum to 30, so a roll of 45 gives no arm and one of 25 goes on.
  if (Random::Range(0.0f, 100.0f) > sum) return std::nullopt;

  Random::Shuffle(challengers);
  const float target = Random::Range(0.0f, sum);
  float total = 0;
  for (Challenger& challenger : challengers) {
    total += static_cast<float>(challenger.PercentInWholeUsers);
    if (total >= target) return std::move(challenger);
  }
  return std::nullopt;
}

}  // namespace Brackenhold::Pelm::RemoteConfig
