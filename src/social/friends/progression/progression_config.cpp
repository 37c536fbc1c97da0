/*
 * Tells what leaving a level costs, by formula or by table, and which bundle reaching it gives.
 */
#include "social/friends/progression/progression_config.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Brackenhold::Social::Friends {

int ProgressionConfig::GetXPForLevel(int level) const {
  if (level <= 0 || level >= maxLevel) return 0;
  // Levels 1 to 4 cost the same: with the default values 100 + 50 * 1 = 150, then 200 for level 5.
  if (curveMode == XpCurveMode::Formula) return baseXP + perLevelXP * (std::max(level, 4) - 3);
  if (std::cmp_greater_equal(xpToNextLevel.size(), level)) return xpToNextLevel[static_cast<std::size_t>(level - 1)];
  Log::Warning("[ProgressionConfig] XP table missing entry for level {}. Returning 0.", level);
  return 0;
}

const LevelRewardBundle* ProgressionConfig::GetRewardsForLevel(int level) const {
  const auto found = std::ranges::find(rewardsPerLevel, level, &LevelRewardBundle::level);
  return found == rewardsPerLevel.end() ? nullptr : &*found;
}

}  // namespace Brackenhold::Social::Friends
