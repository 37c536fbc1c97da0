// The Marathon streaks that were lost and may still be bought back.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/json.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Game {

/// One lost streak.
struct StreakModel {
  int amount = 0;
  /// Local time of the loss, in ticks since the start of year 1.
  std::int64_t timeStamp = 0;

  bool operator==(const StreakModel&) const = default;

  LURBIN_JSON(amount, timeStamp)
};

struct StreakHistoryModel {
  std::vector<StreakModel> streaks;

  bool operator==(const StreakHistoryModel&) const = default;

  LURBIN_JSON(streaks)
};

/// The cloud save carries it under this key.
using StreakHistoryVariable = Saved<StreakHistoryModel, "Streak_History">;

inline PerRun<StreakHistoryVariable> streakHistoryVariable;

}  // namespace Brackenhold::Game
