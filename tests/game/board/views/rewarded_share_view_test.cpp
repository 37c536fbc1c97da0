/*
 * Plays the offer that pays coins for sharing, with the test standing in for the share sheet.
 * Share requests are kept as they arrive, and a test answers one later through its stored
 * callback, even after the panel that sent it has closed. Payments and analytics reports are
 * recorded on the side, so a test can compare what was paid with the steps that were reported.
 */
#include "game/board/views/rewarded_share_view.h"

#include "foundation/analytics/analytics_manager.h"
#include "foundation/recording_provider.h"
#include "foundation/sharing/share_request_data.h"
#include "meta/shop/rewards/reward_events.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game::Board;
using Platform::ShareResult;
using Ui::LurbinPanelIds;

/// The steps of the offer, with the fields that tell them apart.
std::vector<std::string> Funnel(const RecordingProvider& provider) {
  std::vector<std::string> funnel;
  for (const DesignReport& report : provider.designReports) {
    // Skips reports that do not have exactly three steps with RewardedShare in the middle; the
    // third step is the phase that opens the line.
    if (report.eventSteps.size() != 3 || report.eventSteps[1] != "RewardedShare") continue;
    const std::string& phase = report.eventSteps[2];
    std::string line = phase;
    for (const char* name : {"level", "shareAttempts", "result", "declineReason", "secondsVisible"}) {
      const FieldValue* value = report.customFields ? report.customFields->Find(name) : nullptr;
      // The visible time is written only for Declined, so the lines of other phases do not depend
      // on timing. A field that is missing, or a report without fields, adds nothing.
      if (value && (std::string_view(name) != "secondsVisible" || phase == "Declined")) {
        line += fmt::format(" {}={}", name, value->ToString());
      }
    }
    funnel.push_back(line);
  }
  return funnel;
}

class RewardedShareViewTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    // The manager and the fixture share the provider, so its reports can still be read at the end
    // of the test.
    AnalyticsManager::Initialize({funnel});
    shareRequestGameEvent->RegisterListener(
        {this, [this](const ShareRequestData& request) { requests.push_back(request); }});
    Meta::Shop::claimRewardGameEvent->RegisterListener(
        {this, [this](const Meta::Shop::RewardDefinition& reward) {
           paid.push_back(fmt::format("{} {}", reward.amount, reward.analyticsReason));
         }});
  }

  // Without data the view uses its defaults, which the tests see as 250 coins and level 0. The 0.6
  // s count towards the visible time.
  void Offer(Ui::PanelData data = {}) {
    Ui::PanelSignals::ShowPopup->Dispatch({LurbinPanelIds::REWARDEDSHAREVIEW, std::move(data)});
    RunFor(0.6);
  }
  void Answer(ShareResult result, std::size_t request = 0) {
    // `at` throws when no such request was made, so a share that never started fails the test
    // clearly.
    requests.at(request).onShareComplete(result, "Messenger");
    RunFrames();
  }

  std::shared_ptr<RecordingProvider> funnel = std::make_shared<RecordingProvider>();
  std::vector<ShareRequestData> requests;
  std::vector<std::string> paid;
};

TEST_F(RewardedShareViewTest, ACancelledShareCanBeTriedAgainAndOnlyASharedOnePays) {
  Offer();
  Tap("ShareButton");
  Tap("ShareButton");  // The sheet is up.
  // The second tap came while the first request was unanswered, so it must not start another
  // share.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].placement, SharingPlacement::JourneyRewardedShare);
  EXPECT_TRUE(requests[0].shareOnly);
  EXPECT_FALSE(requests[0].attacheScreenshot);
  Answer(ShareResult::NotShared);
  EXPECT_TRUE(paid.empty());

  Tap("ShareButton");
  // Request 1 is the second attempt; request 0 has already been answered with NotShared.
  Answer(ShareResult::Shared, 1);
  EXPECT_THAT(paid, testing::ElementsAre("250 rewardedShare"));
  Answer(ShareResult::Shared, 1);
  EXPECT_EQ(paid.size(), 1u) << "once per showing";
  RunFor(1.5);
  EXPECT_TRUE(OpenPanels().empty()) << "closed 1.4 s after the payment";
  EXPECT_THAT(
      Funnel(*funnel),
      testing::ElementsAre("Shown level=0 shareAttempts=0", "ShareStarted level=0 shareAttempts=1",
                           "ShareNotCompleted level=0 shareAttempts=1 result=NotShared",
                           "ShareStarted level=0 shareAttempts=2", "RewardPaid level=0 shareAttempts=2 result=Shared"));
}

TEST_F(RewardedShareViewTest, AnAnswerForAnEarlierShowingPaysNothingAndClosingDeclines) {
  Offer(RewardedShareViewData{.coinReward = 300, .journeyLevel = 50});
  EXPECT_THAT(Texts(), testing::Contains(testing::HasSubstr("300")));
  Tap("ShareButton");
  // With the 0.6 s from Offer this makes 12.0 s on screen, and the frames of the tap come on top;
  // hence the check for a value that begins with "12.".
  RunFor(11.4);
  Tap("LaterButton");
  RunFor(1);
  Answer(ShareResult::Shared);
  EXPECT_TRUE(paid.empty());

  Offer();
  // Request 0 comes from the first showing, and this showing has sent none. An open panel must not
  // take the old answer for its own.
  Answer(ShareResult::Shared);
  EXPECT_TRUE(paid.empty()) << "the answer belongs to the last showing";
  EXPECT_THAT(Funnel(*funnel), testing::Contains(testing::StartsWith(
                                   "Declined level=50 shareAttempts=1 declineReason=dismissed secondsVisible=12.")));
}

}  // namespace
}  // namespace Brackenhold::Testing
