/*
 * Finds the records of days and months by linear search and appends a fresh one when none matches.
 * The creating variants go through the lookups, so they never add a key twice. What is returned
 * points into the vectors, and a later append may move their elements, so finish with it before
 * creating another.
 */
#include "meta/daily/progress/daily_challenge_progress.h"

#include <algorithm>

namespace Brackenhold::Meta::Daily {

DailyChallengeDayProgress* DailyChallengeProgress::GetDay(int dayIndex) {
  const auto day = std::ranges::find(days, dayIndex, &DailyChallengeDayProgress::dayIndex);
  return day == days.end() ? nullptr : &*day;
}

DailyChallengeDayProgress& DailyChallengeProgress::GetOrCreateDay(int dayIndex) {
  if (DailyChallengeDayProgress* day = GetDay(dayIndex)) return *day;
  // Only the index is set; the flags keep their false defaults and both boards stay absent.
  return days.emplace_back(DailyChallengeDayProgress{.dayIndex = dayIndex});
}

DailyChallengeMonthlyCollectibleProgress* DailyChallengeProgress::GetMonthlyCollectibles(const std::string& monthKey) {
  const auto month =
      std::ranges::find(monthlyCollectibles, monthKey, &DailyChallengeMonthlyCollectibleProgress::monthKey);
  return month == monthlyCollectibles.end() ? nullptr : &*month;
}

DailyChallengeMonthlyCollectibleProgress& DailyChallengeProgress::GetOrCreateMonthlyCollectibles(
    const std::string& monthKey) {
  if (DailyChallengeMonthlyCollectibleProgress* month = GetMonthlyCollectibles(monthKey)) return *month;
  return monthlyCollectibles.emplace_back(DailyChallengeMonthlyCollectibleProgress{.monthKey = monthKey});
}

}  // namespace Brackenhold::Meta::Daily
