/*
 * Reads the UTC clock and measures distances between tick counts in days.
 */
#include "game/statistics/stats_time.h"

#include <algorithm>

#include "engine/core/date_time.h"

namespace Brackenhold::Game::StatsTime {

std::int64_t Now() { return DateTime::UtcNow().Ticks(); }

std::int64_t DayNumber(std::int64_t ticks) { return ticks < 1 ? 0 : ticks / TimeSpan::kTicksPerDay; }

int DaysSince(std::int64_t ticks) {
  // Counts midnights, not full days: 23:50 yesterday is 1 day ago at 00:10. A time still to come
  // gives 0.
  return ticks < 1 ? -1 : std::max(0, static_cast<int>(DayNumber(Now()) - DayNumber(ticks)));
}

double DaysBetweenPrecise(std::int64_t fromTicks, std::int64_t toTicks) {
  return fromTicks < 1 || fromTicks >= toTicks ? 1 : TimeSpan::FromTicks(toTicks - fromTicks).TotalDays();
}

}  // namespace Brackenhold::Game::StatsTime
