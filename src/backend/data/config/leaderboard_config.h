// The weekly board and its prizes.
#pragma once

#include <optional>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "social/leaderboards/leagues/leaderboard_segment.h"

namespace Brackenhold::Pelm::Config {

struct RewardTier {
  int rankFrom = 0;
  int rankTo = 0;
  int gemAmount = 0;

  LURBIN_JSON(rankFrom, rankTo, gemAmount)
};

struct LeaderboardSettings {
  bool isEnabled = false;
  bool showGlobal = false;
  std::optional<std::vector<RewardTier>> rewardTiers;
  int maxRankToReward = 5;
  /// Whether prizes come from the segments instead of the tiers.
  bool useSegments = false;
  std::vector<Social::Leaderboards::LeaderboardSegment> segments;

  bool IsRelative() const { return !showGlobal; }
  /// The segments by rank, each with rewards. Empty unless they are in use, all sound, named differently and without
  /// a gap from rank 1 on.
  std::vector<Social::Leaderboards::LeaderboardSegment> GetValidSegments() const;
  std::optional<Social::Leaderboards::LeaderboardSegment> GetSegmentForRank(int rank) const;

  LURBIN_JSON(isEnabled, showGlobal, rewardTiers, maxRankToReward, useSegments, segments)
};

struct LeaderboardConfig {
  /// A remote object replaces this one whole, so one that leaves out `isEnabled` switches the board off.
  LeaderboardSettings weeklySettings{
      .isEnabled = true,
      .showGlobal = true,
      .rewardTiers = std::vector<RewardTier>{{1, 1, 1000}, {2, 2, 700}, {3, 3, 500}},
      .maxRankToReward = 3,
      .segments = CreateDefaultSegments(),
  };

  static std::vector<Social::Leaderboards::LeaderboardSegment> CreateDefaultSegments();
  int GetGemRewardAmountForRank(int rank) const;
  /// The one rank that earns this amount; 0 when none or several do.
  int GetRankFromRewardAmount(int gemAmount) const;

  LURBIN_JSON(weeklySettings)
};

inline constexpr ConfigKey LeaderboardConfigRemoteConfigKey{
    .name = "leaderboard_config", .label = "LeaderboardConfig", .fill = kReplaceJson, .stored = kReplaceJson};
using LeaderboardConfigPrefs = ConfigCache<LeaderboardConfig, LeaderboardConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
