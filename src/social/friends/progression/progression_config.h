// How much XP each player level asks for, and what reaching a level gives.
#pragma once

#include <cstdint>
#include <vector>

#include "social/friends/level_reward_bundle.h"

namespace Brackenhold::Social::Friends {

enum class XpCurveMode : std::uint8_t { Table = 0, Formula = 1 };

struct ProgressionConfig {
  /// The last level: it asks for nothing and nobody leaves it.
  int maxLevel = 50;
  /// Read by nothing: XP gathered at the last level always stays in the level.
  bool storeOverflowXP = false;
  XpCurveMode curveMode = XpCurveMode::Table;
  /// In `Table` mode, entry L - 1 is what it takes to leave level L.
  std::vector<int> xpToNextLevel;
  int baseXP = 100;
  int perLevelXP = 50;
  /// At most one bundle a level counts: the first of that level.
  std::vector<LevelRewardBundle> rewardsPerLevel;
  /// Raising it offers the mosaic's compensation again to everyone who was paid a lower one. Below 1 counts as 1.
  int legacyMosaicRewardMigrationVersion = 1;
  /// The share of the shard rewards of the levels already passed that the compensation pays.
  float legacyMosaicRewardPercentage = 0.3f;

  /// 0 at and past the last level, and below level 1.
  int GetXPForLevel(int level) const;
  /// Null when the level has none.
  const LevelRewardBundle* GetRewardsForLevel(int level) const;
};

}  // namespace Brackenhold::Social::Friends
