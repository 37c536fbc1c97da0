// Shard rewards: a reward of the random shard kind stands for `amount` shards, rolled into the individual kinds on
// the drop table when it is granted, and worth nothing while the mosaic is locked.
#pragma once

#include <optional>
#include <vector>

#include "game/records/content_events.h"
#include "meta/mosaic/model/mosaic_shard_drop_table.h"
#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Mosaic {

/// A template: the reward that is granted brings its own amount, analytics and allowed kinds.
struct MosaicShardRewardDefinition : Meta::Shop::RewardDefinition {
  const MosaicShardDropTable* dropTable = nullptr;
  /// Asked whether the mosaic is open.
  Game::CheckUnlockContentGameEvent* checkForUnlockContent = nullptr;

  const MosaicShardDropTable* DropTable() const { return dropTable; }
  /// True only when the query was answered, with yes, during the ask.
  bool IsFeatureUnlocked() const;
  /// Rolls `amount`.
  std::vector<Meta::Shop::RewardDefinition> Resolve(SeededMosaicRandom* random = nullptr) const {
    return Resolve(amount, random);
  }
  /// Nothing while the mosaic is locked, without a table or for fewer than 1.
  std::vector<Meta::Shop::RewardDefinition> Resolve(int rewardAmount, SeededMosaicRandom* random = nullptr) const;
  /// A reward of one kind, with this one's analytics.
  std::optional<Meta::Shop::RewardDefinition> CreateResolvedReward(const Game::ResourceDefinition* resource,
                                                                   int rewardAmount) const;
  /// The kind's first entry on the table, whatever its weight.
  std::optional<Meta::Shop::RewardDefinition> CreateResolvedReward(Game::ResourceType resourceType,
                                                                   int rewardAmount) const;
  /// None lifts the restriction.
  void SetAllowedResourceTypes(std::optional<ResourceTypeSet> resourceTypes) {
    allowedResourceTypes = std::move(resourceTypes);
  }
};

/// The game's one shard reward template: the five kinds, each likely, drawn only from what open pictures need.
MosaicShardRewardDefinition& ShardRewardTemplate();

/// The template with the granted reward's amount, analytics and allowed kinds.
MosaicShardRewardDefinition ShardRewardFor(const Meta::Shop::RewardDefinition& reward);

/// Whether a reward is a shard reward: one of the random shard kind.
bool IsShardReward(const Meta::Shop::RewardDefinition& reward);

}  // namespace Brackenhold::Meta::Mosaic
