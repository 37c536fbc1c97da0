// The Marathon streaks that the player lost and did not save at once, for the offer to buy the last one back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/json.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Game {

struct StreakModel {
  /// The streak that the loss ended; 0 too.
  int amount = 0;
  /// When it was lost, in local ticks.
  std::int64_t timeStamp = 0;

  LURBIN_JSON(amount, timeStamp)
};

/// Oldest first. Only the last one is ever offered.
struct StreakHistoryModel {
  std::vector<StreakModel> streaks;

  LURBIN_JSON(streaks)
};

using StreakHistoryVariable = Saved<StreakHistoryModel, "Streak_History">;

inline PerRun<StreakHistoryVariable> streakHistoryVariable;

}  // namespace Brackenhold::Game
