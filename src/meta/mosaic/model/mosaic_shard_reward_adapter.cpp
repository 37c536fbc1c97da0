/*
 * Decides whether a reward is shown and what is granted in its place. It tests the reward's kind
 * first and lays a reward over the shard template only when it is of the random shard kind.
 */
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"

#include "meta/mosaic/model/mosaic_shard_reward_definition.h"

namespace Brackenhold::Meta::Mosaic::MosaicShardRewardAdapter {

bool ShouldDisplay(const Meta::Shop::RewardDefinition* reward) {
  if (!reward) return false;
  // The kind is tested first, so showing an ordinary reward never raises the unlock query.
  return !IsShardReward(*reward) || ShardRewardFor(*reward).IsFeatureUnlocked();
}

std::vector<Meta::Shop::RewardDefinition> FilterForDisplay(std::span<const Meta::Shop::RewardDefinition> rewards) {
  std::vector<Meta::Shop::RewardDefinition> shown;
  for (const Meta::Shop::RewardDefinition& reward : rewards) {
    if (ShouldDisplay(&reward)) shown.push_back(reward);
  }
  return shown;
}

std::optional<std::vector<Meta::Shop::RewardDefinition>> TryResolveForGrant(
    const Meta::Shop::RewardDefinition& reward) {
  if (!IsShardReward(reward)) return std::nullopt;
  return ShardRewardFor(reward).Resolve(reward.amount);
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicShardRewardAdapter
