// The milestones by which acquisition campaigns are judged. Each is sent once per installation, as a design event.
#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace Brackenhold::inline Foundation::UaMilestones {

void ReportJourneyLevelCompleted();
void ReportDailyChallengeCompleted();
void ReportMarathonLevelCompleted();
void ReportRewardedAdCompleted();
void ReportDailyRewardClaimed(int streakAfterClaim);
void ReportNotificationPermission(bool granted);
void ReportSession(int sessionCount);
/// Notes the install day, and sends the milestones for the days since.
void ReportSessionStart(bool isFirstSessionEver);
/// Adds to the installation's total, in the base currency.
void ReportAdRevenue(float amount);

void Fire(const std::string& eventName);
/// Whole days since 0001-01-01.
int ToUtcDay(DateTime utc);

}  // namespace Brackenhold::inline Foundation::UaMilestones
