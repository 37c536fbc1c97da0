// The milestones by which acquisition campaigns are judged. Each is sent once per installation, as a design event.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/date_time.h"

namespace Brackenhold::inline Foundation::UaMilestones {

// A milestone's name is its prefix followed by the threshold it reached, such as "ua_journey_5".
inline constexpr int JourneyLevels[] = {5, 10, 20, 50, 100, 200};
inline constexpr int DailyChallengeCounts[] = {1, 5, 10, 25};
inline constexpr int MarathonCounts[] = {1, 5, 10, 25};
inline constexpr int SessionCounts[] = {5, 10};
inline constexpr int RewardedAdCounts[] = {1, 3, 10};
inline constexpr int DailyClaimStreakLengths[] = {1, 3, 7, 10, 14, 21, 30};
/// In the base currency, each with the label that follows "ua_ad_revenue_".
inline constexpr std::pair<float, std::string_view> AdRevenueThresholds[] = {
    {0.002f, "0020"}, {0.005f, "0050"}, {0.01f, "0100"}, {0.025f, "0250"}, {0.05f, "0500"}, {0.1f, "1000"}};
/// Days since the install day.
inline constexpr std::pair<int, std::string_view> ReturnDays[] = {
    {1, "ua_d1_return"}, {3, "ua_d3_return"}, {7, "ua_d7_return"}};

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
/// Fires the prefix followed by each threshold that `reached` reaches, in the list's order.
void FireReachedThresholds(std::string_view namePrefix, int reached, std::span<const int> thresholds);
/// Whole days since 0001-01-01.
int ToUtcDay(DateTime utc);

}  // namespace Brackenhold::inline Foundation::UaMilestones
