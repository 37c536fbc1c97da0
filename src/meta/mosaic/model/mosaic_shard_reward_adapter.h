// What every screen and service that shows or grants rewards asks about shard rewards.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Mosaic::MosaicShardRewardAdapter {

/// A shard reward shows only once the mosaic is open; every other reward always does.
bool ShouldDisplay(const Meta::Shop::RewardDefinition* reward);
std::vector<Meta::Shop::RewardDefinition> FilterForDisplay(std::span<const Meta::Shop::RewardDefinition> rewards);
/// None for a reward that is no shard reward. Otherwise the rewards to grant in its place, which may be none.
std::optional<std::vector<Meta::Shop::RewardDefinition>> TryResolveForGrant(const Meta::Shop::RewardDefinition& reward);

}  // namespace Brackenhold::Meta::Mosaic::MosaicShardRewardAdapter
