// The daily reward's packages, one a day of the cycle, built from the amounts that remote configuration gives.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "meta/shop/rewards/reward_amount_model.h"
#include "meta/shop/rewards/reward_package_model.h"

namespace Brackenhold::Meta::Shop {

using DailyAmounts = std::vector<std::vector<RewardAmountModel>>;

class DailyRewardDatabase final : public Object {
 public:
  /// The game's own: the shipped amounts, and a template for each kind of reward that a day may hold.
  DailyRewardDatabase();
  DailyRewardDatabase(DailyAmounts ownAmounts, std::vector<RewardDefinition> templates)
      : amounts(std::move(ownAmounts)), rewardDefinitionTemplates(std::move(templates)) {}

  /// Builds the packages again from the amounts in force, into the same list.
  void Initialize();
  /// Days without random shards get them on the 2nd, 5th and 8th day, so that the mosaic always has its share.
  void EnsureMosaicShardRewardIsConfigured();
  void AddMosaicShardFallback(int dayIndex, int amount);
  std::vector<RewardPackageModel> CreateRewardPackagesBaseOnAmounts() const;
  /// Null, with a warning, for a kind that has none.
  const RewardDefinition* GetCurrentTemplate(Game::ResourceType type) const;

  /// Used only when remote configuration has none.
  DailyAmounts amounts;
  /// Index = day of the cycle. The list stays the same object through every rebuild.
  std::vector<RewardPackageModel> DailyRewards;
  std::vector<RewardDefinition> rewardDefinitionTemplates;

 private:
  DailyAmounts _currentAmounts;
};

/// The one the menu's hub and the daily reward's panel share.
inline PerRun<DailyRewardDatabase> dailyRewardDatabase;

}  // namespace Brackenhold::Meta::Shop
