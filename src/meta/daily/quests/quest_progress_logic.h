// The day and streak arithmetic of the quests: day keys, the streak's growth and milestones, and the seven-day cycle
// that the quest tab draws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "meta/daily/quests/quest_save_data.h"

namespace Brackenhold::Meta::Daily::QuestProgressLogic {

/// The length of a cycle and the spacing of milestones.
inline constexpr int MilestoneIntervalDays = 7;

/// "yyyy-MM-dd" in the Gregorian calendar with ASCII digits, whatever the device's region.
std::string DateKey(DateTime date);
/// Exactly that form, or nothing.
std::optional<DateTime> TryParseDateKey(std::string_view dateKey);
/// Whole days from the first to the second, negative when the second is earlier; the largest int when either is
/// not a day key.
int DaysBetween(std::string_view fromDateKey, std::string_view toDateKey);
/// Counts the day into the streak, once. `reachedMilestone` is the multiple of 7 newly rewarded, else 0.
bool TryCompleteDay(DailyQuestStreakData& streak, std::string_view completedDateKey, int& reachedMilestone);
/// Starts a new cycle on the day after a rewarded milestone day.
bool TryResetCycleProgressForNewDay(DailyQuestStreakData& streak, std::string_view newDayKey);
/// A finished cycle shows as full, not as empty.
int GetCompletedUnitsInCycle(int completedUnits, int totalUnits);
float GetNormalizedCycleProgress(int completedUnits, int totalUnits);

}  // namespace Brackenhold::Meta::Daily::QuestProgressLogic
