/*
 * Tests the adapter between the game's ad actions and the house ads, with a signed-in backend and
 * a scripted player in place of the one that draws. The player's answers travel as JSON through
 * the native message receiver, the path a platform player's events take, and come out as ad
 * actions that the fixture records as text. Start signs in, initializes, waits, and clears that
 * record, so a test sees just what it caused; tests about the start itself do these steps by hand.
 */
#include "ads/pelm/pelm_mediation.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_hubs.h"
#include "ads/ads_prefs.h"
#include "ads/house/ad_events.h"
#include "ads/house/advertisement.h"
#include "ads/house/pelm_ads_native_receiver.h"
#include "engine/core/json_tree.h"
#include "engine/core/workers.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "platform/ads/pelm_ads_bridge.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;

/// Answers loads as the settings of the test say, a frame later and through the receiver.
class ScriptedPlayer final : public House::IAdPlayer {
 public:
  // Keeps a reference to the test's string, so a changed answer applies to later loads of an
  // existing player. The string must outlive the player.
  explicit ScriptedPlayer(std::string& loadAnswer) : _loadAnswer(loadAnswer) {}
  void Load(std::string_view format, std::string_view /*json*/) override { Answer(format, _loadAnswer); }
  void Show(std::string_view format, std::string_view /*json*/) override { Answer(format, R"("event":"shown")"); }
  void Hide(std::string_view format) override { Answer(format, R"("event":"closed")"); }
  void Destroy(std::string_view /*format*/) override {}

  // Posted rather than delivered at once, so an answer never arrives inside the call that asked
  // for it. For "rewarded" and a loaded event the text is {"format":"rewarded","event":"loaded"};
  // the doubled braces in the pattern are literal ones.
  static void Answer(std::string_view format, std::string_view members) {
    PostToMainThread([text = fmt::format(R"({{"format":"{}",{}}})", format, members)] {
      Platform::NativeMessages::Deliver(House::PelmAdsNativeReceiver::ObjectName,
                                        House::PelmAdsNativeReceiver::MethodName, text);
    });
  }

 private:
  std::string& _loadAnswer;
};

class PelmMediationTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    // Installed before a test starts the adapter, so the loads made during its start already reach
    // the scripted player.
    House::Advertisement::UsePlayerForTesting(
        [this](const House::AdEventReport&) { return std::make_unique<ScriptedPlayer>(loadAnswer); });
    // Type, action and error make one line, such as "Interstitial FailedLoad Offline", which keeps
    // the expectations readable.
    Ads::Events::OnAdAction->Add({this, [this](const AdActionMetaData& record) {
                                    actions.push_back(fmt::format("{} {} {}", EnumName(record.adType),
                                                                  EnumName(record.adAction), EnumName(record.adError)));
                                  }});
  }

  void Start() {
    SignIn();
    adapter->Initialize();
    ASSERT_TRUE(RunUntil([&] { return adapter->IsInitialized(); }, 30));
    // Lets the loads that begin with initialization finish, so their actions are cleared below and
    // do not mix with the test's own.
    RunFor(2);
    actions.clear();
  }

  std::shared_ptr<PelmMediation> adapter = std::make_shared<PelmMediation>();
  std::string loadAnswer = R"("event":"loaded")";
  std::vector<std::string> actions;
};

TEST_F(PelmMediationTest, BeforeItStartsNothingIsReadyAndCallsAnswerOffline) {
  // Puts an ad in the house cache without the adapter. The format is then ready while the adapter
  // is not, which shows that the adapter checks its own start as well.
  House::Advertisement::PrepareForTesting(House::AdFormat::interstitial,
                                          House::AdCreative{.AdId = "ad", .ImagePath = "/ads/ad.png"});
  House::Advertisement::LoadAd(House::AdFormat::interstitial);
  RunFrames(3);
  ASSERT_TRUE(House::Advertisement::IsFormatReady(House::AdFormat::interstitial));
  EXPECT_FALSE(adapter->IsInterstitialReady()) << "a cached ad of an adapter that has not started is not offered";
  adapter->LoadInterstitialAd();
  adapter->ShowRewardVideo();
  EXPECT_THAT(actions, testing::ElementsAre("Interstitial FailedLoad Offline", "Rewarded FailedShow Offline"));
}

TEST_F(PelmMediationTest, WithAdsRemovedOnlyRewardedAdsAreAskedFor) {
  // Set before Start, because the requests are made while the adapter initializes. One selection,
  // for rewarded ads, is what remains.
  AdsPrefs::SetIsAdPurchased(true);
  Start();
  const auto selections = backend.Seen("/advertisement/adgroups/select/");
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(Json::Parse(selections[0].request.body)["format"].ToString(), "rewarded");
}

TEST_F(PelmMediationTest, AnInterstitialCloseCompletesAndLoadsTheNext) {
  Start();
  adapter->LoadInterstitialAd();
  ASSERT_TRUE(RunUntil([&] { return adapter->IsInterstitialReady(); }, 5));
  adapter->ShowInterstitialVideo();
  RunFrames(3);
  House::Advertisement::HideAd(House::AdFormat::interstitial);
  RunFrames(3);
  // A superset match, since other actions may be recorded in between and their order is not fixed
  // here.
  EXPECT_THAT(actions, testing::IsSupersetOf(
                           {"Interstitial Show None", "Interstitial Closed None", "Interstitial Completed None"}));
}

TEST_F(PelmMediationTest, ARewardedAdCompletesOnlyOnceItBothPaidAndClosed) {
  Start();
  adapter->LoadRewardedAd();
  ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardVideoReady(); }, 5));
  adapter->ShowRewardVideo();
  RunFrames(3);
  // Closed without a reward, as when the player leaves early, so no completion may follow.
  ScriptedPlayer::Answer("rewarded", R"("event":"closed")");
  RunFrames(2);
  EXPECT_THAT(actions, testing::Not(testing::Contains("Rewarded Completed None")));

  adapter->LoadRewardedAd();
  // Cleared by hand so that the second ad can become ready within the 15 seconds waited below.
  House::Advertisement::ResetRewardedAdCooldown();
  ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardVideoReady(); }, 15));
  actions.clear();
  adapter->ShowRewardVideo();
  RunFrames(3);
  // Now both events arrive, the reward first. Together they give exactly one completion, not one
  // each.
  ScriptedPlayer::Answer("rewarded", R"("event":"rewarded")");
  ScriptedPlayer::Answer("rewarded", R"("event":"closed")");
  RunFrames(3);
  EXPECT_EQ(std::ranges::count(actions, "Rewarded Completed None"), 1);
}

TEST_F(PelmMediationTest, ALoadThatFailsInTheBackgroundIsALoadFailureAndANoFillIsRetriedAboutEightSecondsLater) {
  // Set before Initialize, since the failing load is the one that the adapter starts in the
  // background.
  loadAnswer = R"("event":"loadFailed","error":"no_fill")";
  // The retry delay is read from the log further down, so debug messages are let through from the
  // beginning.
  MyDebug::SetLogLevel(MyDebug::Severity::DebugSeverity);
  SignIn();
  adapter->Initialize();
  ASSERT_TRUE(RunUntil([&] { return adapter->IsInitialized(); }, 30));
  ASSERT_TRUE(RunUntil([&] { return std::ranges::count(actions, "Rewarded FailedLoad NoFill") > 0; }, 10));
  EXPECT_THAT(actions, testing::Not(testing::Contains("Rewarded FailedShow NoFill")))
      << "another network's requester must not hear it as its show's failure";

  const auto delay = [this] {
    for (const std::string& line : log) {
      const auto at = line.find("Retrying load for rewarded, attempt 1/8, delay: ");
      // The searched text is 48 characters long, so the number starts there; stod stops at the
      // first character that is not part of it.
      if (at != std::string::npos) return std::stod(line.substr(at + 48));
    }
    // Returned when the line is not found. It is below the lower bound, so a missing retry fails
    // the test.
    return -1.0;
  }();
  // The bounds are 8 seconds less and plus a fifth: 6.4 and 9.6.
  EXPECT_GE(delay, 6.4);
  EXPECT_LE(delay, 9.6);
}

}  // namespace
}  // namespace Brackenhold::Testing
