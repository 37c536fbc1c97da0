// What the notifications read of areas that stand beside them, which fill these slots when they come. An empty slot
// reads as nothing to show: no weekly board row.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/per_run.h"

namespace Brackenhold::Notifications::NotificationHooks {

/// The weekly board's stored state, as its owner keeps it.
struct WeeklyLeaderboardReads {
  /// The next weekly reset, in Unix seconds.
  std::function<std::int64_t()> GetComingResetTime;
  /// The stored own row belongs to this week.
  std::function<bool()> IsCachedWeeklyPlayerValid;
  /// The stored own row's rank, from 1.
  std::function<int()> GetValidCurrentWeeklyPlayerRank;

  bool IsConnected() const {
    return GetComingResetTime && IsCachedWeeklyPlayerValid && GetValidCurrentWeeklyPlayerRank;
  }
};
inline PerRun<WeeklyLeaderboardReads> weeklyLeaderboardPrefs;

}  // namespace Brackenhold::Notifications::NotificationHooks
