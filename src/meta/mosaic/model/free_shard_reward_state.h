// How many free-shard claims were made in the current local day, and when that day ends.
#pragma once

#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "foundation/events/game_event.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Meta::Mosaic {

struct FreeShardRewardState {
  int claimedCount = 0;
  /// Local midnight after the day's start, in 100-nanosecond ticks from 0001-01-01.
  std::int64_t resetAtLocalTicks = 0;

  /// The start of the day after `localNow`.
  static DateTime GetNextResetLocal(DateTime localNow) { return localNow.Date().AddDays(1); }

  LURBIN_JSON(claimedCount, resetAtLocalTicks)
};

using FreeShardRewardVariable = Saved<FreeShardRewardState, "MosaicRestoration.FreeShard">;
using FreeShardRewardStateGameEvent = GameEventGeneric<FreeShardRewardState>;

inline PerRun<FreeShardRewardVariable> freeShardRewardVariable;

}  // namespace Brackenhold::Meta::Mosaic
