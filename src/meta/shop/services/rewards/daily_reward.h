// The rules of the daily reward: one claim a day, the next from the following local midnight, and a streak that
// breaks only when the menu has not been entered for two days.
#pragma once

#include <cstdint>
#include <optional>

#include "meta/shop/rewards/daily_reward_events.h"
#include "meta/shop/services/rewards/daily_reward_database.h"

namespace Brackenhold::Meta::Shop {

/// Made by the menu's reward hub, which lives longer. Every property reads the stored record, and every setter
/// writes it back.
class DailyReward {
 public:
  /// Rebuilds the packages now and after every fill of remote configuration, and runs the opening check.
  DailyReward(DailyRewardVariable& variable, DailyRewardDatabase& database, DailyRewardGameEvent& event);
  DailyReward(const DailyReward&) = delete;
  DailyReward& operator=(const DailyReward&) = delete;
  ~DailyReward() { Dispose(); }

  /// UTC ticks.
  std::int64_t LastOpenedTimestamp() { return Record().lastOpenedTimestamp; }
  void SetLastOpenedTimestamp(std::int64_t ticks);
  std::int64_t LastClaimedTimestamp() { return Record().lastClaimedTimestamp; }
  void SetLastClaimedTimestamp(std::int64_t ticks);
  std::int64_t NextClaimedTimestamp() { return Record().nextClaimedTimestamp; }
  void SetNextClaimedTimestamp(std::int64_t ticks);
  int CurrentStreak() { return Record().currentStreak; }
  void SetCurrentStreak(int streak);
  bool IsRewardReady() { return Record().isRewardReady; }
  /// Writes and tells the screens only when the flag changes.
  void SetIsRewardReady(bool ready);

  std::int64_t NextStreakTime() { return GetNextStreakTime(LastClaimedTimestamp()); }
  /// The next local midnight after that UTC time, in the zone the device has now, as UTC ticks.
  static std::int64_t GetNextStreakTime(std::int64_t claimedTimestamp);

  /// The day claimed, 0-based, or none when no claim is allowed now.
  std::optional<int> TryClaim();
  void CheckIsCurrentStreakAvailable();
  /// For testers: the reward is ready at once.
  void DEBUG_ForceRewardReady();
  /// Null when nothing is stored.
  const DailyRewardVariableModel* GetModel();

  /// The opening check: two days or more since the menu was last entered start the streak over.
  void Initialize();
  /// Stops following remote configuration. The stored record stays.
  void Dispose();

 private:
  /// Text that cannot be read is set aside, so that it stops nobody: the record then reads as none.
  const DailyRewardVariableModel& Record();
  template <class Field>
  void Write(Field DailyRewardVariableModel::* field, Field value);

  DailyRewardVariable& _dailyRewardVariable;
  DailyRewardDatabase& _dailyRewardDatabase;
  DailyRewardGameEvent& _dailyRewardGameEvent;
  bool _disposed = false;
};

}  // namespace Brackenhold::Meta::Shop
