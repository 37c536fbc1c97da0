#include "foundation/acquisition/ua_milestones.h"

#include <cmath>
#include <span>
#include <string_view>
#include <utility>

#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::inline Foundation::UaMilestones {
namespace {

constexpr int kJourneyLevels[] = {5, 10, 20, 50, 100, 200};
constexpr int kDailyChallengeCounts[] = {1, 5, 10, 25};
constexpr int kMarathonCounts[] = {1, 5, 10, 25};
constexpr int kSessionCounts[] = {5, 10};
constexpr int kRewardedAdCounts[] = {1, 3, 10};
constexpr int kDailyClaimStreakLengths[] = {1, 3, 7, 10, 14, 21, 30};
constexpr std::pair<float, const char*> kAdRevenueThresholds[] = {{0.002f, "0020"}, {0.005f, "0050"}, {0.01f, "0100"},
                                                                  {0.025f, "0250"}, {0.05f, "0500"},  {0.1f, "1000"}};
constexpr std::pair<int, const char*> kReturnDays[] = {{1, "ua_d1_return"}, {3, "ua_d3_return"}, {7, "ua_d7_return"}};

constexpr std::string_view kInstallDayKey = "BH_Ua_InstallDayUtc";
constexpr std::string_view kAdRevenueKey = "BH_Ua_AdRevenue";
constexpr int kUnrecordedInstallDay = 0;
/// The installation had its first session before it knew of milestones.
constexpr int kUnknownInstallDay = -1;

void FireReachedThresholds(std::string_view namePrefix, int reached, std::span<const int> thresholds) {
  for (const int threshold : thresholds) {
    if (reached >= threshold) Fire(fmt::format("{}{}", namePrefix, threshold));
  }
}

int CountOneMore(std::string_view key) {
  const int count = Prefs::GetInt(key) + 1;
  Prefs::SetInt(key, count);
  return count;
}

}  // namespace

void ReportJourneyLevelCompleted() {
  FireReachedThresholds("ua_journey_", CountOneMore("BH_Ua_JourneyLevelsCompleted"), kJourneyLevels);
}

void ReportDailyChallengeCompleted() {
  FireReachedThresholds("ua_daily_challenge_", CountOneMore("BH_Ua_DailyChallengesCompleted"), kDailyChallengeCounts);
}

void ReportMarathonLevelCompleted() {
  FireReachedThresholds("ua_marathon_", CountOneMore("BH_Ua_MarathonLevelsCompleted"), kMarathonCounts);
}

void ReportRewardedAdCompleted() {
  FireReachedThresholds("ua_rewarded_", CountOneMore("BH_Ua_RewardedAdsCompleted"), kRewardedAdCounts);
}

void ReportDailyRewardClaimed(int streakAfterClaim) {
  if (streakAfterClaim > 1) Fire("ua_daily_return");
  FireReachedThresholds("ua_daily_claim_streak_", streakAfterClaim, kDailyClaimStreakLengths);
}

void ReportNotificationPermission(bool granted) {
  Fire(granted ? "notification_permission_granted" : "notification_permission_denied");
}

void ReportSession(int sessionCount) { FireReachedThresholds("ua_session_", sessionCount, kSessionCounts); }

void ReportSessionStart(bool isFirstSessionEver) {
  const int today = ToUtcDay(DateTime::UtcNow());
  if (Prefs::GetInt(kInstallDayKey) == kUnrecordedInstallDay)
    Prefs::SetInt(kInstallDayKey, isFirstSessionEver ? today : kUnknownInstallDay);
  const int installDay = Prefs::GetInt(kInstallDayKey);
  if (installDay == kUnknownInstallDay) return;
  for (const auto& [days, name] : kReturnDays) {
    if (installDay <= today - days) Fire(name);
  }
}

void ReportAdRevenue(float amount) {
  if (!std::isfinite(amount) || amount <= 0) return;
  const float total = Prefs::GetFloat(kAdRevenueKey) + amount;
  Prefs::SetFloat(kAdRevenueKey, total);
  for (const auto& [threshold, label] : kAdRevenueThresholds) {
    if (total >= threshold) Fire(fmt::format("ua_ad_revenue_{}", label));
  }
}

void Fire(const std::string& eventName) {
  const std::string firedKey = "BH_Ua_Fired_" + eventName;
  if (eventName.empty() || Prefs::GetInt(firedKey) == 1) return;
  // Marked first: a lost milestone does less harm than one that is counted twice.
  Prefs::SetInt(firedKey, 1);
  Prefs::Flush();
  AnalyticsManager::DesignEvent({eventName});
  MyDebug::Verbose("[UA] Milestone fired: {}", eventName);
}

int ToUtcDay(DateTime utc) { return static_cast<int>(utc.Ticks() / TimeSpan::kTicksPerDay); }

}  // namespace Brackenhold::inline Foundation::UaMilestones
