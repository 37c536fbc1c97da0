// The XP earned in the leaderboard's current week.
#pragma once

#include <cstdint>

#include "engine/core/json.h"

namespace Brackenhold::Social::Friends {

struct XpWeeklyData {
  /// Unix seconds of the coming weekly reset.
  std::int64_t nextReset = 0;
  int xpAmount = 0;

  bool operator==(const XpWeeklyData&) const = default;

  LURBIN_JSON(nextReset, xpAmount)
};

}  // namespace Brackenhold::Social::Friends
