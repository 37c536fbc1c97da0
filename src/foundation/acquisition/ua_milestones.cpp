/*
 * Turns progress into milestone events that are sent once each. Levels, challenges, rewarded ads
 * and revenue add to totals in UaEventPrefs, while streaks and session counts come from the
 * caller. All sending goes through Fire, which drops names already marked, so the reports can
 * offer the same milestone again and again.
 */
#include "foundation/acquisition/ua_milestones.h"

#include <cmath>

#include "engine/core/saturating.h"
#include "foundation/acquisition/ua_event_prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::inline Foundation::UaMilestones {
namespace {

int CountOneMore(int (*count)(), void (*setCount)(int)) {
  const int next = SaturatingAdd(count(), 1);  // a count at its top stays there
  setCount(next);
  return next;
}

}  // namespace

void ReportJourneyLevelCompleted() {
  FireReachedThresholds("ua_journey_",
                        CountOneMore(&UaEventPrefs::JourneyLevelsCompleted, &UaEventPrefs::SetJourneyLevelsCompleted),
                        JourneyLevels);
}

void ReportDailyChallengeCompleted() {
  FireReachedThresholds(
      "ua_daily_challenge_",
      CountOneMore(&UaEventPrefs::DailyChallengesCompleted, &UaEventPrefs::SetDailyChallengesCompleted),
      DailyChallengeCounts);
}

void ReportMarathonLevelCompleted() {
  FireReachedThresholds("ua_marathon_",
                        CountOneMore(&UaEventPrefs::MarathonLevelsCompleted, &UaEventPrefs::SetMarathonLevelsCompleted),
                        MarathonCounts);
}

void ReportRewardedAdCompleted() {
  FireReachedThresholds("ua_rewarded_",
                        CountOneMore(&UaEventPrefs::RewardedAdsCompleted, &UaEventPrefs::SetRewardedAdsCompleted),
                        RewardedAdCounts);
}

void ReportDailyRewardClaimed(int streakAfterClaim) {
  // A streak of 3 offers "ua_daily_return" and the claim streaks 1 and 3; the first claim offers
  // only streak 1.
  if (streakAfterClaim > 1) Fire("ua_daily_return");
  FireReachedThresholds("ua_daily_claim_streak_", streakAfterClaim, DailyClaimStreakLengths);
}

void ReportNotificationPermission(bool granted) {
  // Each answer has its own mark, so a player who first denies and later grants sends both.
  Fire(granted ? "notification_permission_granted" : "notification_permission_denied");
}

void ReportSession(int sessionCount) { FireReachedThresholds("ua_session_", sessionCount, SessionCounts); }

void ReportSessionStart(bool isFirstSessionEver) {
  const int today = ToUtcDay(DateTime::UtcNow());
  // Written only while unrecorded, so later sessions keep the first answer, be it a day or
  // unknown.
  if (UaEventPrefs::InstallDayUtc() == UaEventPrefs::UnrecordedInstallDay)
    UaEventPrefs::SetInstallDayUtc(isFirstSessionEver ? today : UaEventPrefs::UnknownInstallDay);
  const int installDay = UaEventPrefs::InstallDayUtc();
  // As a day number, -1 would lie far in the past and fire all the returns at once.
  if (installDay == UaEventPrefs::UnknownInstallDay) return;
  for (const auto& [days, name] : ReturnDays) {
    // Installed on day 100 and opened on day 104, this fires the returns for 1 and 3 days, even if
    // day 103 was skipped.
    if (installDay <= today - days) Fire(std::string(name));
  }
}

void ReportAdRevenue(float amount) {
  // A NaN or infinity would stay in the stored total for good.
  if (!std::isfinite(amount) || amount <= 0) return;
  const float total = UaEventPrefs::AdRevenue() + amount;
  UaEventPrefs::SetAdRevenue(total);
  for (const auto& [threshold, label] : AdRevenueThresholds) {
    // A total that rises from 0.004 to 0.006 offers "0020" and "0050"; the first was sent before
    // and is dropped.
    if (total >= threshold) Fire(fmt::format("ua_ad_revenue_{}", label));
  }
}

void Fire(const std::string& eventName) {
  if (eventName.empty() || UaEventPrefs::HasFired(eventName)) return;
  // Marked first: a lost milestone does less harm than one that is counted twice.
  UaEventPrefs::MarkFired(eventName);
  AnalyticsManager::DesignEvent({eventName});
  MyDebug::Verbose("[UA] Milestone fired: {}", eventName);
}

void FireReachedThresholds(std::string_view namePrefix, int reached, std::span<const int> thresholds) {
  for (const int threshold : thresholds) {
    // Lower thresholds are offered too, so a count that jumps from 4 to 12 still fires 5 and 10.
    if (reached >= threshold) Fire(fmt::format("{}{}", namePrefix, threshold));
  }
}

// The division drops the time of day, so the day changes at midnight UTC.
int ToUtcDay(DateTime utc) { return static_cast<int>(utc.Ticks() / TimeSpan::kTicksPerDay); }

}  // namespace Brackenhold::inline Foundation::UaMilestones
