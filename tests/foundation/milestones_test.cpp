/*
 * Reports progress, returning days and ad revenue to the milestone code and checks which design
 * events reach a recording provider. The provider belongs to the fixture and outlives a Restart,
 * so its events pile up across runs until TakeMilestones empties the list. Counts and sent
 * milestones have to survive the restart in storage for the later checks to hold.
 */
#include "engine/storage/prefs.h"
#include "foundation/acquisition/ua_milestone_tracker.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/recording_provider.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class MilestonesTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    UaMilestoneTracker::Wire();
    AnalyticsManager::Initialize({provider});
  }

  std::vector<std::string> TakeMilestones() {
    // Session events land in the same list and would upset the exact comparisons, so they are
    // dropped first. The exchange then leaves the list empty for the next check.
    std::erase_if(provider->designEvents, [](const std::string& name) { return name.starts_with("BH_session"); });
    return std::exchange(provider->designEvents, {});
  }

  void ComeBackAfterDays(int days) {
    // The clock moves before the restart, so the new run already begins on the later day.
    clock->MoveWallClock(days * 24.0 * 60 * 60);
    Restart();
  }

  std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
};

TEST_F(MilestonesTest, EachMilestoneIsSentOncePerInstallation) {
  // The fifth completion sends ua_journey_5, and the sixth shows that passing the mark again sends
  // nothing.
  for (int level = 1; level <= 6; ++level) UaMilestones::ReportJourneyLevelCompleted();
  UaMilestones::ReportDailyRewardClaimed(1);
  EXPECT_THAT(TakeMilestones(), ElementsAre("ua_journey_5", "ua_daily_claim_streak_1"));

  Restart();
  // Four more levels make ten only if the six from before the restart were kept.
  for (int level = 7; level <= 10; ++level) UaMilestones::ReportJourneyLevelCompleted();
  // This claim accounts for two events, the daily return and the streak of 3; the earlier claim of
  // 1 sent no return.
  UaMilestones::ReportDailyRewardClaimed(3);
  UaMilestones::ReportMarathonLevelCompleted();
  UaMilestones::ReportDailyChallengeCompleted();
  UaMilestoneTracker::OnRewardAdCompleted();
  UaMilestones::ReportNotificationPermission(false);
  EXPECT_THAT(TakeMilestones(),
              ElementsAre("ua_journey_10", "ua_daily_return", "ua_daily_claim_streak_3", "ua_marathon_1",
                          "ua_daily_challenge_1", "ua_rewarded_1", "notification_permission_denied"));
}

TEST_F(MilestonesTest, ReturnsCountFromTheInstallDay) {
  EXPECT_THAT(TakeMilestones(), IsEmpty());
  ComeBackAfterDays(1);
  EXPECT_THAT(TakeMilestones(), ElementsAre("ua_d1_return"));
  ComeBackAfterDays(7);
  // One day and then seven make day 8, which passes the marks for days 3 and 7 in one run. The day
  // 1 return is not sent again.
  EXPECT_THAT(TakeMilestones(), ElementsAre("ua_d3_return", "ua_d7_return"));
}

TEST_F(MilestonesTest, AnOlderInstallationCountsSessionsButNoReturns) {
  Prefs::DeleteKey("BH_Ua_InstallDayUtc");
  // The run the test began in is session 1, so the loop covers sessions 2 to 6, and the milestone
  // comes once, at the fifth. With an install day on record, these jumps of four days would also
  // have sent returns.
  for (int session = 2; session <= 6; ++session) ComeBackAfterDays(4);
  EXPECT_THAT(TakeMilestones(), ElementsAre("ua_session_5"));
}

TEST_F(MilestonesTest, AdRevenueAddsUpInTheBaseCurrency) {
  const ExchangeRate rate{.rate = 0.00002, .rate_sane_edge = 0.00005, .base_currency = Currency{.code = "USD"}};
  UaMilestoneTracker::OnILRD({.revenue = 0.0015, .currency = "USD"}, rate);
  UaMilestoneTracker::OnILRD({.revenue = 1, .currency = "USD", .isPriceDisclosed = false}, rate);
  UaMilestoneTracker::OnILRD({.revenue = 50, .currency = "IRR"}, {});
  EXPECT_THAT(TakeMilestones(), IsEmpty());
  // 50 at a rate of 0.00002 adds 0.001 to the 0.0015 already counted, which makes 0.0025 and sends
  // the milestone. The undisclosed price and the amount without a rate added nothing.
  UaMilestoneTracker::OnILRD({.revenue = 50, .currency = "IRR"}, rate);
  EXPECT_THAT(TakeMilestones(), ElementsAre("ua_ad_revenue_0020"));
}

}  // namespace
}  // namespace Brackenhold::Testing
