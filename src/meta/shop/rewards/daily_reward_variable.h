// Where the player stands in the calendar of daily rewards.
#pragma once

#include <cstdint>

#include "engine/core/json.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Meta::Shop {

/// Times are ticks.
struct DailyRewardVariableModel {
  /// Rewards claimed in a row, which is also the index of the next day.
  int currentStreak = 0;
  std::int64_t lastClaimedTimestamp = 0;
  std::int64_t nextClaimedTimestamp = 0;
  std::int64_t lastOpenedTimestamp = 0;
  bool isRewardReady = false;

  LURBIN_JSON(currentStreak, lastClaimedTimestamp, nextClaimedTimestamp, lastOpenedTimestamp, isRewardReady)
};

using DailyRewardVariable = Saved<DailyRewardVariableModel, "Daily_Reward">;
inline PerRun<DailyRewardVariable> dailyRewardVariable;

/// A claimed day whose package is still being granted, one reward a second: the first `paid` of it, in the order of the
/// grants, are. It outlives a kill, so that the next menu grants the rest at once; nothing stored, nothing owed.
struct UnpaidDailyRewardModel {
  int claimedStreak = 0;
  int paid = 0;

  LURBIN_JSON(claimedStreak, paid)
};

using UnpaidDailyRewardVariable = Saved<UnpaidDailyRewardModel, "Daily_Reward.Unpaid">;
inline PerRun<UnpaidDailyRewardVariable> unpaidDailyReward;

/// What its readers see: text that cannot be read would stop each of them at every start, so it is set aside for
/// whoever repairs it, and the record reads as none.
inline const DailyRewardVariableModel& ReadDailyReward() {
  dailyRewardVariable->SetAsideIfUnreadable();
  return dailyRewardVariable->Value();
}

/// Whether a stored record says that the next claim is allowed now; without one, never.
inline bool IsDailyRewardReady(DailyRewardVariable& variable) {
  variable.SetAsideIfUnreadable();
  const DailyRewardVariableModel* record = variable.Load();
  return record && record->isRewardReady;
}

}  // namespace Brackenhold::Meta::Shop
