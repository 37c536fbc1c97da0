// The one-time shards for players who passed levels before the mosaic existed: a share of the shard rewards of the
// levels they passed.
#pragma once

#include <optional>
#include <span>

#include "meta/mosaic/model/mosaic_shard_reward_definition.h"
#include "social/friends/level_reward_bundle.h"

namespace Brackenhold::Meta::Mosaic {

struct LegacyMosaicRewardCalculation {
  int ProgressionShardAmount = 0;
  int CompensationShardAmount = 0;
  /// The first shard reward met; the caller grants the compensation through it.
  const Meta::Shop::RewardDefinition* Resolver = nullptr;
};

namespace LegacyMosaicRewardCalculator {

/// `rewardsPerLevel` is the progression config's list; null without a config. None when nothing is owed.
std::optional<LegacyMosaicRewardCalculation> TryCalculate(
    const std::vector<Social::Friends::LevelRewardBundle>* rewardsPerLevel, int currentLevel, float percentage);

}  // namespace LegacyMosaicRewardCalculator
}  // namespace Brackenhold::Meta::Mosaic
