/*
 * Sums the shard rewards up to and including the current level and grants a clamped share of them,
 * rounded down but at least 1.
 */
#include "meta/mosaic/model/legacy_mosaic_reward_calculator.h"

#include <algorithm>
#include <cmath>

namespace Brackenhold::Meta::Mosaic::LegacyMosaicRewardCalculator {

std::optional<LegacyMosaicRewardCalculation> TryCalculate(
    const std::vector<Social::Friends::LevelRewardBundle>* rewardsPerLevel, int currentLevel, float percentage) {
  if (!rewardsPerLevel || percentage <= 0 || currentLevel < 1) return std::nullopt;
  LegacyMosaicRewardCalculation result;
  for (const Social::Friends::LevelRewardBundle& bundle : *rewardsPerLevel) {
    if (bundle.level > currentLevel) continue;
    for (const Meta::Shop::RewardDefinition& reward : bundle.rewards) {
      if (!IsShardReward(reward) || reward.amount <= 0) continue;
      result.ProgressionShardAmount += reward.amount;
      // This points into the caller's list, which must outlive the result.
      if (!result.Resolver) result.Resolver = &reward;
    }
  }
  if (!result.Resolver || result.ProgressionShardAmount <= 0) return std::nullopt;
  // The percentage is a fraction, and anything above 1 counts as 1.
  const float share = std::clamp(percentage, 0.0f, 1.0f) * static_cast<float>(result.ProgressionShardAmount);
  // At 0.25, 30 shards give 7.5 and so 7; 3 shards give 0.75, which the minimum raises to 1.
  result.CompensationShardAmount = std::max(1, static_cast<int>(std::floor(share)));
  return result;
}

}  // namespace Brackenhold::Meta::Mosaic::LegacyMosaicRewardCalculator
