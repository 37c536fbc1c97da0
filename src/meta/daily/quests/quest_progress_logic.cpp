/*
 * Decides when a finished day extends the streak and when the next seven-day cycle starts. Days
 * arrive as text keys and are parsed before any arithmetic. TryCompleteDay changes the streak and
 * records the milestone; TryResetCycleProgressForNewDay later reads that record to clear the
 * cycle's counts.
 */
#include "meta/daily/quests/quest_progress_logic.h"

#include <limits>

namespace Brackenhold::Meta::Daily::QuestProgressLogic {

std::string DateKey(DateTime date) { return date.ToString("yyyy-MM-dd"); }

std::optional<DateTime> TryParseDateKey(std::string_view dateKey) {
  auto date = DateTime::ParseExact(dateKey, "yyyy-MM-dd");
  if (!date) return std::nullopt;
  return date->Date();
}

int DaysBetween(std::string_view fromDateKey, std::string_view toDateKey) {
  const auto from = TryParseDateKey(fromDateKey);
  const auto to = TryParseDateKey(toDateKey);
  // The largest int differs from the gap of one day that both callers test for, so an unreadable
  // stored key cannot continue a streak.
  if (!from || !to) return std::numeric_limits<int>::max();
  return (*to - *from).Days();
}

bool TryCompleteDay(DailyQuestStreakData& streak, std::string_view completedDateKey, int& reachedMilestone) {
  reachedMilestone = 0;
  if (!TryParseDateKey(completedDateKey) || completedDateKey == streak.lastCompletedDate) return false;
  const bool continues =
      !streak.lastCompletedDate.empty() && DaysBetween(streak.lastCompletedDate, completedDateKey) == 1;
  streak.currentStreak = continues ? streak.currentStreak + 1 : 1;
  streak.lastCompletedDate = std::string(completedDateKey);
  // Integer division rounds down to a multiple of 7: a streak of 16 gives 14, and a streak of 5
  // gives 0, which the next test turns away.
  const int milestone = streak.currentStreak / MilestoneIntervalDays * MilestoneIntervalDays;
  if (milestone >= MilestoneIntervalDays && milestone > streak.lastMilestoneRewarded) {
    streak.lastMilestoneRewarded = milestone;
    reachedMilestone = milestone;
  }
  return true;
}

bool TryResetCycleProgressForNewDay(DailyQuestStreakData& streak, std::string_view newDayKey) {
  if (!TryParseDateKey(newDayKey)) return false;
  // A streak of 7 with 7 rewarded passes; a streak of 8 does not, as it leaves a rest of 1.
  const bool milestoneDay = streak.currentStreak >= MilestoneIntervalDays &&
                            streak.currentStreak % MilestoneIntervalDays == 0 &&
                            streak.lastMilestoneRewarded >= streak.currentStreak;
  if (!milestoneDay || DaysBetween(streak.lastCompletedDate, newDayKey) != 1) return false;
  streak.completedQuestsCount = 0;
  streak.claimedQuestsCount = 0;
  return true;
}

int GetCompletedUnitsInCycle(int completedUnits, int totalUnits) {
  if (completedUnits < 1 || totalUnits < 1) return 0;
  // With 7 units, 7 and 14 leave no rest and read as 7, while 8 reads as 1.
  const int rest = completedUnits % totalUnits;
  return rest == 0 ? totalUnits : rest;
}

float GetNormalizedCycleProgress(int completedUnits, int totalUnits) {
  if (completedUnits < 1 || totalUnits < 1) return 0.0F;
  return static_cast<float>(GetCompletedUnitsInCycle(completedUnits, totalUnits)) / static_cast<float>(totalUnits);
}

}  // namespace Brackenhold::Meta::Daily::QuestProgressLogic
