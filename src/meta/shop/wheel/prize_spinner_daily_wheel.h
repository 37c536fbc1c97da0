// The day's wheel: which prizes stand on it is fixed for each local calendar day by a seed kept in the store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "meta/shop/wheel/prize_spinner_reward_selection.h"

namespace Brackenhold::Meta::Shop {

/// Stores "<local day ticks>:<seed>" under its key. Days are local ticks, not converted to UTC.
class PrizeSpinnerDailyWheel {
 public:
  static constexpr const char* DefaultSaveKey = "PrizeSpinner.DailyWheel";

  using Clock = std::function<DateTime()>;
  using SeedSource = std::function<std::int32_t()>;

  /// The clock reads UTC; without one, the engine's. Without a seed source, seeds are random.
  explicit PrizeSpinnerDailyWheel(std::string saveKey = DefaultSaveKey, Clock clock = {}, SeedSource seeds = {});

  /// A wheel was built, and the local date has passed its day since.
  bool IsNewDay() const;
  /// Midnight of the local date now, in local ticks.
  std::int64_t LocalDayTicks() const;
  /// False, with both 0, unless the key holds a day on a day boundary within the calendar and a 32-bit seed.
  bool TryReadSavedWheel(std::int64_t& dayTicks, std::int32_t& seed) const;
  /// The stored day's wheel while that day has not passed (a clock set back keeps it); else a new seed for today.
  PrizeSpinnerRewardSelection::Wheel GetOrCreateWheel(const std::vector<PrizeSpinnerReward>& rewards,
                                                      bool includeShardRewards);

 private:
  std::string _saveKey;
  Clock _clock;
  SeedSource _seeds;
  /// 0 until a wheel is built.
  std::int64_t _activeDayTicks = 0;
};

}  // namespace Brackenhold::Meta::Shop
