/*
 * Keeps one prize wheel for each local day by storing only a day and a seed. GetOrCreateWheel
 * draws the wheel again from the saved seed, or takes a new seed and saves it; the day it used
 * lets IsNewDay tell when that wheel is out of date.
 */
#include "meta/shop/wheel/prize_spinner_daily_wheel.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Meta::Shop {

PrizeSpinnerDailyWheel::PrizeSpinnerDailyWheel(std::string saveKey, Clock clock, SeedSource seeds)
    : _saveKey(std::move(saveKey)), _clock(std::move(clock)), _seeds(std::move(seeds)) {
  if (!_clock) _clock = [] { return DateTime::UtcNow(); };
  if (!_seeds) _seeds = [] { return static_cast<std::int32_t>(Random::Source().Bits()); };
}

// 0 means that this object has made no wheel yet, which does not count as a new day.
bool PrizeSpinnerDailyWheel::IsNewDay() const { return _activeDayTicks != 0 && _activeDayTicks < LocalDayTicks(); }

std::int64_t PrizeSpinnerDailyWheel::LocalDayTicks() const {
  return _clock().WithKind(TimeKind::Utc).ToLocal().Date().Ticks();
}

bool PrizeSpinnerDailyWheel::TryReadSavedWheel(std::int64_t& dayTicks, std::int32_t& seed) const {
  dayTicks = 0;
  seed = 0;
  const std::string text = Prefs::GetString(_saveKey);
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::optional<std::int64_t> day = Text::ParseInt64(std::string_view(text).substr(0, colon));
  const std::optional<int> stored = Text::ParseInt(std::string_view(text).substr(colon + 1));
  if (!day || !stored) return false;
  // A day is stored as its midnight, so the ticks must be a whole number of days; the outputs stay
  // 0 unless all checks pass.
  if (*day <= 0 || *day > DateTime::Max().Ticks() || *day % TimeSpan::kTicksPerDay != 0) return false;
  dayTicks = *day;
  seed = *stored;
  return true;
}

PrizeSpinnerRewardSelection::Wheel PrizeSpinnerDailyWheel::GetOrCreateWheel(
    const std::vector<PrizeSpinnerReward>& rewards, bool includeShardRewards) {
  const std::int64_t today = LocalDayTicks();
  std::int64_t day = 0;
  std::int32_t seed = 0;
  // A saved day ahead of today is kept too, so turning the clock back does not draw another wheel.
  const bool keep = TryReadSavedWheel(day, seed) && day >= today;
  if (!keep) seed = _seeds();
  // The seed gives back the same wheel only while the rewards and the shard setting are the same
  // too.
  SubtractiveRandom random(seed);
  PrizeSpinnerRewardSelection::Wheel wheel =
      PrizeSpinnerRewardSelection::CreateWheel(rewards, random, includeShardRewards);
  if (!keep) {
    Prefs::SetString(_saveKey, fmt::format("{}:{}", today, seed));
    Prefs::Flush();
  }
  _activeDayTicks = keep ? day : today;
  return wheel;
}

}  // namespace Brackenhold::Meta::Shop
