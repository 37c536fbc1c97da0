// Prices and rewards.
#pragma once

#include <optional>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "game/records/resource_type.h"
#include "meta/daily/badges/daily_challenge_collectible_tier.h"
#include "meta/shop/catalog/items_response.h"

namespace Brackenhold::Pelm::Config {

// Gathers the game's prices, limits and rewards in one model, which `EconomyPrefs` loads from the
// stored copy and a fill replaces as a whole. The badge rewards nest in it: the economy holds
// tiers, and each tier holds a list of type and amount pairs like this one.
struct DailyChallengeRewardModel {
  Game::ResourceType rewardType = Game::ResourceType::Coin;
  int rewardAmount = 0;

  LURBIN_JSON(rewardType, rewardAmount)
};

// A tier carries its own name, so its place in the list does not say which badge it rewards. A
// default one is bronze with no rewards.
struct DailyChallengeBadgeRewardTierModel {
  Meta::Daily::DailyChallengeCollectibleTier tier = Meta::Daily::DailyChallengeCollectibleTier::Bronze;
  std::vector<DailyChallengeRewardModel> rewards;

  LURBIN_JSON(tier, rewards)
};

// These defaults apply when there is no readable copy or entry. A stored copy outlives a change to
// them until the next fill, which makes the model again because the build is part of the digest in
// `FillRecord`.
struct Economy {
  /// Coins of the free-coin reward.
  int freeGemCount = 50;
  float abilityPriceDivider = 3;
  // Empty by default, so a reader must check it before use.
  std::optional<Meta::Shop::ItemsResponse> catalogAlternative;
  /// What a win's coins are multiplied by when the player takes the multiplied prize.
  int RewardMultiplier = 5;
  int HeartRechargePrice = 500;
  int SaveStreakPrice = 500;
  int RefreshQuestsPrice = 200;
  int RewardedSharePrize = 250;
  int freeShardRewardAmount = 3;
  int freeShardDailyLimit = 3;
  bool hasFreeShard = true;
  int spinnerCost = 150;
  int referralRewardAmount = 300;
  int baseWinRewardJourney = 10;
  int baseWinRewardMarathon = 10;
  int baseWinRewardDC = 10;
  int baseWinXpJourney = 10;
  int baseWinXpMarathon = 10;
  int baseWinXpDC = 10;
  std::vector<DailyChallengeBadgeRewardTierModel> dailyChallengeBadgeRewardTiers = DefaultBadgeRewardTiers();
  float DailyChallengePlusBadgeRewardMultiplier = 1.5f;

  static std::vector<DailyChallengeBadgeRewardTierModel> DefaultBadgeRewardTiers() {
    using enum Meta::Daily::DailyChallengeCollectibleTier;
    using enum Game::ResourceType;
    // A gold badge gives 350 coins, one hint, two letter removals and seven shards, before any
    // multiplier.
    return {
        {Bronze, {{Coin, 200}, {MosaicRandomShard, 1}}},
        {Silver, {{Coin, 250}, {Hint, 1}, {MosaicRandomShard, 4}}},
        {Gold, {{Coin, 350}, {Hint, 1}, {RemoveLetter, 2}, {MosaicRandomShard, 7}}},
    };
  }

  LURBIN_JSON(freeGemCount, abilityPriceDivider, catalogAlternative, RewardMultiplier, HeartRechargePrice,
              SaveStreakPrice, RefreshQuestsPrice, RewardedSharePrize, freeShardRewardAmount, freeShardDailyLimit,
              hasFreeShard, spinnerCost, referralRewardAmount, baseWinRewardJourney, baseWinRewardMarathon,
              baseWinRewardDC, baseWinXpJourney, baseWinXpMarathon, baseWinXpDC, dailyChallengeBadgeRewardTiers,
              DailyChallengePlusBadgeRewardMultiplier)
};

inline constexpr ConfigKey EconomyRemoteConfigKey{.name = "economy", .label = "Economy", .fill = kReplaceJson};
using EconomyPrefs = ConfigCache<Economy, EconomyRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
