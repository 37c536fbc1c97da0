#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/cas/clever_ads_solution_mediation.h"
#include "ads/tapsell/tapsell_plus_mediation.h"
#include "engine/core/json_tree.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "platform/ads/banner_area.h"
#include "platform/desktop/ads/ad_screens.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/stand_ins.h"
#include "platform/device.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;
using testing::ElementsAre;
using Zones = TapsellPlusMediation::Zones;

Zones AllZones() { return TapsellPlusMediation::ZonesFromSettings(); }

/// The second network's adapter over the desktop's network, with an ad manager to run its retries on.
class TapsellTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Platform::Desktop::InstallStandIns();
    Platform::Desktop::InstallAdStandIns();
    // Added before a test builds its adapter, so refusals raised ahead of the start are recorded
    // too. Both vectors grow together: records keeps the details, actions the readable order.
    Events::OnAdAction->Add({this, [this](const AdActionMetaData& record) {
                               records.push_back(record);
                               actions.push_back(
                                   fmt::format("{} {}", EnumName(record.adType), EnumName(record.adAction)));
                             }});
  }

  // Replaces an adapter made earlier. A failing ASSERT here ends this helper and not the test,
  // whose body would run on.
  void Start(Zones zones = AllZones()) {
    Root().AddChild("Ads").Add<AdManager>(AdManager::Settings{.initType = InitType::Manual});
    adapter = std::make_shared<TapsellPlusMediation>(std::move(zones));
    adapter->Initialize();
    ASSERT_TRUE(adapter->IsInitialized());
  }

  void LoadRewarded() {
    adapter->LoadRewardedAd();
    RunFrames(2);
    ASSERT_TRUE(adapter->IsRewardVideoReady());
    // Drops the request and load events, so the lists expected later begin with the show.
    actions.clear();
  }

  std::shared_ptr<TapsellPlusMediation> adapter;
  std::vector<AdActionMetaData> records;
  std::vector<std::string> actions;
};

TEST_F(TapsellTest, ARewardedAdWatchedToItsEndPaysOnceAndTheNextOneLoads) {
  Start();
  LoadRewarded();
  adapter->ShowRewardVideo();
  // Six seconds is long enough to earn the reward; the test below closes after two and earns none.
  RunFor(6);
  Scenes::Find<Platform::Desktop::FullScreenAd>()->Close();
  // Two frames let the follow-up request be answered, hence the final Loaded. The early-close test
  // runs no frame after Close, so its list stops at Request.
  RunFrames(2);
  EXPECT_THAT(actions, ElementsAre("Rewarded Show", "Rewarded RewardReceived", "Rewarded Closed", "Rewarded Completed",
                                   "Rewarded Request", "Rewarded Loaded"));
  EXPECT_TRUE(adapter->IsRewardVideoReady());
}

TEST_F(TapsellTest, ARewardedAdClosedEarlyPaysNothing) {
  Start();
  LoadRewarded();
  adapter->ShowRewardVideo();
  RunFor(2);
  Scenes::Find<Platform::Desktop::FullScreenAd>()->Close();
  EXPECT_THAT(actions, ElementsAre("Rewarded Show", "Rewarded Closed", "Rewarded Request"));
  EXPECT_FALSE(*IAdService::RewardReady);
}

TEST_F(TapsellTest, AnInterstitialFromARewardedZoneCompletesWithItsRewardAndReportsItsRevenue) {
  Zones zones = AllZones();
  zones._useRewardedAsInterstitial = true;
  // The start still succeeds with this id blank, because the rewarded-as-interstitial zone takes
  // its place.
  zones._interstitialPlacementID.clear();
  Start(zones);
  std::vector<AdIlrdMetaData> revenue;
  Events::OnILRD->Add({this, [&](const AdIlrdMetaData& record) { revenue.push_back(record); }});
  adapter->SetILRDTrackSettings(true, "IRR", 900, 0);
  adapter->LoadInterstitialAd();
  RunFrames(2);
  actions.clear();
  adapter->ShowInterstitialVideo();
  RunFor(6);
  Scenes::Find<Platform::Desktop::FullScreenAd>()->Close();
  // Completed comes before Closed here, while a plain rewarded ad reports Closed first, and no
  // RewardReceived is raised for an interstitial.
  EXPECT_THAT(actions, ElementsAre("Interstitial Show", "Interstitial Completed", "Interstitial Closed",
                                   "Interstitial Request"));
  ASSERT_EQ(revenue.size(), 1U);
  EXPECT_EQ(revenue[0].ADUnitName, zones._rewardedAsInterstitialPlacementID);
  EXPECT_EQ(revenue[0].priceAccuracy, PriceAccuracy::Undisclosed) << "a rate of 0 is still reported";
  EXPECT_EQ(revenue[0].Revenue, 0);
}

TEST_F(TapsellTest, FailedLoadsRetryAfterAboutOneTwoAndFourSecondsAndASecondCallWhileOutOnlyLogs) {
  // Set before Start, since the first loads leave during it and must already find no fill.
  Settings::Override("vendors", Json::Parse(R"({"tapsell": {"fill": false}})"));
  Start();  // the manager asks for the first ads as the network starts
  adapter->LoadRewardedAd();
  EXPECT_EQ(CountLogged("Rewarded load already in progress"), 1);
  const auto requests = [this] { return CountLogged("Loading Rewarded ad with zone ID"); };
  // The probes fall between the windows the retries can land in. Delays of 1, 2 and 4 s that vary
  // by a fifth put the retries at 0.8 to 1.2 s, 2.4 to 3.6 s and 5.6 to 8.4 s, so counts are read
  // at 0.7, 2.3, 5.5 and 8.7 s. Changing a delay or its spread means working these out again.
  RunFor(0.7);
  EXPECT_EQ(requests(), 1);
  RunFor(1.6);  // 2.3 s: the first retry came at 0.8 to 1.2 s, the second is due at 2.4 s or later
  EXPECT_EQ(requests(), 2);
  RunFor(3.2);  // 5.5 s
  EXPECT_EQ(requests(), 3);
  RunFor(3.2);  // 8.7 s
  EXPECT_EQ(requests(), 4);
  // A load the network could not fill is reported as Unknown; NoFill belongs to a show with no ad
  // loaded.
  EXPECT_EQ(records.back().adError, AdError::Unknown);
}

TEST_F(TapsellTest, ShowsBeforeALoadAreRefusedAsNoFillAndBeforeTheStartAsOffline) {
  adapter = std::make_shared<TapsellPlusMediation>(AllZones());
  adapter->ShowRewardVideo();
  adapter->LoadRewardedAd();
  EXPECT_EQ(records.back().adError, AdError::Offline);
  // Two calls were refused, yet the message is logged once.
  EXPECT_EQ(CountLogged("[TapsellPlusMediation] Not initialized yet"), 1);
  Start();
  // Start runs no frames, so no ad it may have asked for has arrived by this show.
  adapter->ShowInterstitialVideo();
  EXPECT_EQ(records.back().adAction, AdAction::FailedShow);
  EXPECT_EQ(records.back().adError, AdError::NoFill);
  EXPECT_EQ(Scenes::Find<Platform::Desktop::FullScreenAd>(), nullptr);
}

TEST_F(TapsellTest, AStartWithoutAZoneFailsAndNamesIt) {
  struct Case {
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*clear)(Zones&);
    std::string message;
  };
  const std::vector<Case> cases = {
      {[](Zones& zones) { zones._rewardedPlacementID.clear(); }, "TapsellMediation _rewardedPlacementID is not set."},
      {[](Zones& zones) { zones._interstitialPlacementID.clear(); },
       "TapsellMediation _interstitialPlacementID is not set."},
      {[](Zones& zones) {
         zones._useRewardedAsInterstitial = true;
         zones._rewardedAsInterstitialPlacementID.clear();
       },
       "TapsellMediation _rewardedAsInterstitialPlacementID is not set."},
      {[](Zones& zones) { zones._bannerPlacementID.clear(); }, "TapsellMediation _bannerPlacementID is not set."},
  };
  for (const Case& test : cases) {
    // A fresh copy for each case, so a blanked id does not carry over and hide the next message.
    Zones zones = AllZones();
    test.clear(zones);
    TapsellPlusMediation lacking(zones);
    try {
      lacking.Initialize();
      // Reached only when Initialize did not throw; an exception of another type leaves the loop
      // and fails the test.
      ADD_FAILURE() << test.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), test.message);
    }
    EXPECT_FALSE(lacking.IsInitialized());
  }
}

TEST_F(TapsellTest, ABannerHiddenWhileItsShowIsUnansweredGoesOnceTheNetworkAnswers) {
  Start();
  adapter->EnableBanner();
  RunFrames(2);
  ASSERT_TRUE(adapter->IsBannerReady());
  adapter->DisplayBanner();
  EXPECT_TRUE(Platform::BannerArea::IsShown());
  // The show is still unanswered, so the hide is remembered and carried out when the answer comes,
  // two frames later.
  adapter->HideBanner();
  EXPECT_TRUE(Platform::BannerArea::IsShown()) << "not before the network answers";
  RunFrames(2);
  EXPECT_FALSE(Platform::BannerArea::IsShown());
  EXPECT_FALSE(adapter->ShowingBanner()) << "its late impression";
  // The impression that came late is still reported, although the banner is already gone.
  EXPECT_EQ(actions.back(), "Banner Show");
}

TEST_F(TapsellTest, OffAndroidEveryFormatIsReadyAndShowsByItself) {
  // Chosen before Start so that the adapter already finds a phone that is not Android when it
  // initializes.
  Platform::Device().kind = Platform::Kind::IPhone;
  Start();
  EXPECT_TRUE(adapter->IsRewardVideoReady());
  EXPECT_TRUE(adapter->IsBannerReady());
  adapter->ShowRewardVideo();
  adapter->ShowInterstitialVideo();
  // Neither the order nor further events are checked here. The reward is paid although no
  // full-screen ad opens and no frame runs.
  EXPECT_THAT(actions, testing::IsSupersetOf({"Rewarded Show", "Rewarded RewardReceived", "Rewarded Closed",
                                              "Rewarded Completed", "Interstitial Show", "Interstitial Closed",
                                              "Interstitial Completed"}));
  EXPECT_EQ(Scenes::Find<Platform::Desktop::FullScreenAd>(), nullptr);
}

TEST_F(TapsellTest, WhenTheFirstNetworkHasNoAdTheSecondServes) {
  // Starves the first network alone; the second reads its own "tapsell" entry, as in the retry
  // test.
  Settings::Override("vendors", Json::Parse(R"({"mediation": {"fill": false}})"));
  auto first = std::make_shared<CleverAdsSolutionMediation>();
  auto second = std::make_shared<TapsellPlusMediation>(AllZones());
  Root().AddChild("Ads").Add<AdManager>(AdManager::Settings{
      .parallelMediationCount = 1, .availableMediations = {first, second}, .initType = InitType::Start});
  // Nothing here calls Initialize: the manager brings both networks up, and needs this time to
  // turn to the second.
  RunFor(4);
  ASSERT_TRUE(first->IsInitialized());
  ASSERT_TRUE(second->IsInitialized());
  ASSERT_TRUE(AdManager::CanShowRewardVideo());
  // Makes records[0] the first event of the show itself rather than one left from loading.
  records.clear();
  AdManager::ShowRewardVideo();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].Mediation, second.get());
  EXPECT_EQ(records[0].adAction, AdAction::Show);
  EXPECT_NE(Scenes::Find<Platform::Desktop::FullScreenAd>(), nullptr);
}

}  // namespace
}  // namespace Brackenhold::Testing
