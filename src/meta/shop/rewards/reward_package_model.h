// The rewards of one day of the daily rewards.
#pragma once

#include <vector>

#include "meta/shop/rewards/reward_definition.h"

namespace Brackenhold::Meta::Shop {

struct RewardPackageModel {
  /// In the order of the day's amounts.
  std::vector<RewardDefinition> rewards;
};

}  // namespace Brackenhold::Meta::Shop
