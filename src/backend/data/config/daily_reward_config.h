// The calendar of daily rewards.
#pragma once

#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "meta/shop/rewards/reward_amount_model.h"

namespace Brackenhold::Pelm::Config {

// Holds the reward calendar as a list of days, each with its own list of rewards, and serves it
// through `DailyRewardConfigPrefs`, with the eight days below when no stored copy can be read.
struct DailyRewardConfig {
  /// The rewards of each day.
  std::vector<std::vector<Meta::Shop::RewardAmountModel>> amounts = DefaultAmounts();

  static std::vector<std::vector<Meta::Shop::RewardAmountModel>> DefaultAmounts() {
    using enum Game::ResourceType;
    // The outer position is the day and the inner braces are its rewards: the second day gives 120
    // coins, one hint and three shards. Days differ in length, so code must not assume a fixed
    // number of rewards.
    return {
        {{Coin, 100}},
        {{Coin, 120}, {Hint, 1}, {MosaicRandomShard, 3}},
        {{Coin, 150}, {RemoveLetter, 1}},
        {{Coin, 350}},
        {{Coin, 400}, {RemoveLetter, 1}, {MosaicRandomShard, 5}},
        {{Coin, 450}, {Hint, 1}},
        {{Coin, 450}, {Hint, 1}, {RemoveLetter, 1}},
        {{Coin, 500}, {MosaicRandomShard, 7}},
    };
  }

  LURBIN_JSON(amounts)
};

inline constexpr ConfigKey DailyRewardConfigRemoteConfigKey{
    .name = "daily_reward_config", .label = "DailyRewardConfig", .fill = kReplaceJson, .stored = kReplaceJson};
using DailyRewardConfigPrefs = ConfigCache<DailyRewardConfig, DailyRewardConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
