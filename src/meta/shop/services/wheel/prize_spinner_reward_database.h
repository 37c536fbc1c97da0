// The wheel's prize table, with the reward template of each kind of prize it may hold.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "meta/shop/rewards/reward_definition.h"
#include "meta/shop/wheel/prize_spinner_reward.h"

namespace Brackenhold::Meta::Shop {

/// A new database holds the default table and no templates. A fault throws, as the table's rules do.
class PrizeSpinnerRewardDatabase {
 public:
  std::vector<PrizeSpinnerReward> rewards;
  /// One per kind of prize: the picture of its resource, and the reward that a won prize is made from.
  std::vector<RewardDefinition> rewardTemplates;

  PrizeSpinnerRewardDatabase();

  const std::vector<PrizeSpinnerReward>& Rewards() const { return rewards; }

  /// Whether the table and the templates can serve a wheel, with or without random-shard prizes. Throws the fault.
  void ValidateConfiguration() const;
  /// Whether random-shard prizes may stand on the wheel: not while the mosaic that they feed is locked.
  bool IsFeatureAvailable() const;

  /// Throws `std::logic_error` when there is none.
  const RewardDefinition& GetTemplate(Game::ResourceType type) const;
  Sprite GetIcon(const PrizeSpinnerReward& entry) const;

  /// A reward ready to grant, apart from the template: its reason and source say that the wheel gave it.
  RewardDefinition CreateReward(Game::ResourceType type, int amount) const;
  RewardDefinition CreateReward(const PrizeSpinnerReward& entry) const {
    return CreateReward(entry.type, entry.amount);
  }

  /// The game's: the default table, and a template for each kind that it holds.
  static const PrizeSpinnerRewardDatabase& Shipped();
};

}  // namespace Brackenhold::Meta::Shop
