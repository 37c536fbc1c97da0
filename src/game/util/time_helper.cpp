/*
 * Turns tick counts into remaining time, day counts and timer texts. The texts made from an end
 * time read the clock, clamp what is left at zero and then pass it on. The texts that can show
 * days choose them once a full day is reached and a clock text below that.
 */
#include "game/util/time_helper.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/date_time.h"
#include "engine/core/time.h"

namespace Brackenhold::Game::TimeHelper {
namespace {

/// As spans, so that a wild time from a damaged save cannot overflow.
TimeSpan Between(std::int64_t from, std::int64_t to) { return TimeSpan::FromTicks(to) - TimeSpan::FromTicks(from); }

std::string DaysText(std::int64_t days, LanguageType language) {
  return language == LanguageType::Persian ? fmt::format("{} روز", days) : fmt::format("{} D", days);
}

}  // namespace

std::int64_t GetRemainingTimeTicks(std::int64_t endTime) { return GetRemainingTimeTicks(Time::UtcTicks(), endTime); }

std::int64_t GetRemainingTimeTicks(std::int64_t startTime, std::int64_t endTime) {
  return std::max<std::int64_t>(Between(startTime, endTime).Ticks(), 0);
}

// The end tick itself counts as expired, in step with the remaining time, which is 0 from that
// tick on.
bool IsTimeExpired(std::int64_t endTime) { return Time::UtcTicks() >= endTime; }

int GetDaysDifference(std::int64_t pastTime) { return Between(pastTime, Time::UtcTicks()).Days(); }

int GetDaysDifference(std::int64_t startTime, std::int64_t endTime) { return Between(endTime, startTime).Days(); }

std::string FormatTimer(std::int64_t ticks) { return TimeSpan::FromTicks(ticks).ToClockText(); }

std::string FormatTimeWithLanguage(std::int64_t ticks, LanguageType language) {
  // Exactly 24 hours give 1 here and show as 2 D, while one tick less gives 0 and shows as a
  // clock.
  const std::int64_t days = ticks / TimeSpan::kTicksPerDay;
  return days > 0 ? DaysText(days + 1, language) : FormatTimer(ticks);
}

std::string FormatTimeFromMilliseconds(std::int64_t milliseconds) {
  // The clamp comes before the conversion, so a negative count shows as zero time.
  return TimeSpan::FromTicks(std::max<std::int64_t>(milliseconds, 0) * TimeSpan::kTicksPerMillisecond).ToClockText();
}

std::string GetRemainTimeStringHMS(std::int64_t endTime) { return FormatTimer(GetRemainingTimeTicks(endTime)); }

std::string GetRemainTimeStringDHMS(std::int64_t endTime, LanguageType language) {
  // The clock is read once, so that the day count and the clock text describe the same moment.
  const std::int64_t ticks = GetRemainingTimeTicks(endTime);
  const std::int64_t days = ticks / TimeSpan::kTicksPerDay;
  return days > 0 ? DaysText(days, language) : FormatTimer(ticks);
}

std::string GetTotalHours(std::int64_t ticks, LanguageType language) {
  if (ticks < 1) return "00";
  // A begun hour is dropped: 90 minutes give 1 and 59 minutes give 0, which still carries its
  // unit, unlike the bare 00 above.
  const std::int64_t hours = ticks / TimeSpan::kTicksPerHour;
  return language == LanguageType::Persian ? fmt::format("  {} س", hours) : fmt::format("{} H", hours);
}

std::string GetTotalHours(int minutes, LanguageType language) {
  if (minutes < 1) return "00";
  const int hours = minutes / 60;
  return language == LanguageType::Persian ? fmt::format("  {}س ", hours) : fmt::format("{} H", hours);
}

}  // namespace Brackenhold::Game::TimeHelper
