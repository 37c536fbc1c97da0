/*
 * Drives a real ad manager over fake networks that count the calls they get and report ads as
 * ready when a test says so. A test sets stored preferences first, starts the manager, then runs
 * frames or seconds so that the timed starts and loads can happen. Results are read from the
 * fakes' counters, the manager's static calls, the ad events and the log. The button tests at the
 * end reuse the same fixture and click debug buttons against a running manager.
 */
#include "ads/ad_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_prefs.h"
#include "ads/debug/ad_buttons.h"
#include "ads/fake_ad_service.h"
#include "ads/rules_constants.h"
#include "engine/core/waits.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "foundation/analytics/analytics_prefs.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/stand_ins.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;
using testing::ElementsAre;
using Networks = std::vector<std::shared_ptr<FakeAdService>>;

class AdManagerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Platform::Desktop::InstallStandIns();
    Platform::Desktop::InstallAdStandIns();
  }

  static Networks Make(std::initializer_list<const char*> names) {
    Networks networks;
    for (const char* name : names) networks.push_back(std::make_shared<FakeAdService>(name));
    return networks;
  }

  // The manager gets the same shared objects that the test holds, so a flag set on a fake later is
  // seen by the manager, and its counters can be read back. With `InitType::Manual` a test looks
  // at the list of networks without starting them.
  static AdManager& Start(const Networks& networks, int parallel = 2, InitType initType = InitType::Start) {
    std::vector<std::shared_ptr<IAdService>> adapters(networks.begin(), networks.end());
    return Root().AddChild("Ads").Add<AdManager>(
        AdManager::Settings{.parallelMediationCount = parallel, .availableMediations = adapters, .initType = initType});
  }
};

TEST_F(AdManagerTest, TheStoredPreferenceOrdersTheNetworksAndTheRestKeepTheSceneOrder) {
  struct Case {
    std::vector<std::string> stored;
    std::vector<std::string> order;
  };
  // Stored names come first in their own order and the others follow in scene order: C, A stored
  // over A, B, C gives C, A, B. Unknown names such as X and Y are dropped and leave the scene
  // order whole.
  const std::vector<Case> cases = {{{"C", "A"}, {"C", "A", "B"}}, {{}, {"A", "B", "C"}}, {{"X", "Y"}, {"A", "B", "C"}}};
  for (const Case& test : cases) {
    AdsPrefs::SetPreferredMediations(test.stored);
    AdManager& manager = Start(Make({"A", "B", "C"}), 0, InitType::Manual);
    RunFrames();
    EXPECT_EQ(AdManager::GetAvailableMediations(), test.order);
    // The old manager must be gone before the next round, since a second one gives way to the
    // first.
    manager.GetNode().Destroy();
    RunFrames();
  }
}

TEST_F(AdManagerTest, TheFirstNetworksStartThreeSecondsApartAndARefusingOneIsAskedEveryFiveSeconds) {
  const Networks networks = Make({"A", "B", "C"});
  networks[0]->startsOnFirstCall = false;
  // A count of 1 lets one network start beside the first, so A and B start and C does not.
  Start(networks, 1);
  RunFrames(2);
  EXPECT_EQ(networks[0]->initializeCalls, 1);
  EXPECT_EQ(networks[1]->initializeCalls, 0);
  RunFor(3.1);
  EXPECT_EQ(networks[1]->initializeCalls, 1);
  // About 15.1 s have now passed. A, which keeps refusing, was asked at 0, 5, 10 and 15 s, while B
  // accepted its first call and is not asked again.
  RunFor(12);
  EXPECT_EQ(networks[0]->initializeCalls, 4) << "at 0, 5, 10 and 15 s";
  EXPECT_EQ(networks[1]->initializeCalls, 1);
  EXPECT_EQ(networks[2]->initializeCalls, 0) << "one beyond the first";
}

// The count is an upper bound on the networks beside the first, so a value below zero shuts out
// even the first one, and ten seconds pass without a call.
TEST_F(AdManagerTest, ANegativeParallelCountStartsNone) {
  const Networks networks = Make({"A"});
  Start(networks, -1);
  RunFor(10);
  EXPECT_EQ(networks[0]->initializeCalls, 0);
}

TEST_F(AdManagerTest, UserDebugModeWithADebugNameLeavesOnlyThatNetwork) {
  AnalyticsPrefs::SetUserDebugMode(true);
  // Both settings are in place before the start, because the list is made up as the manager comes
  // to life.
  AdsPrefs::SetDebugMediation("B");
  Start(Make({"A", "B", "C"}), 0, InitType::Manual);
  RunFrames();
  EXPECT_THAT(AdManager::GetAvailableMediations(), ElementsAre("B"));
}

TEST_F(AdManagerTest, NetworksThatDoNotListThePlatformAreLeftOut) {
  const Networks networks = Make({"A", "B"});
  // B keeps the fake's own platforms, which include the one the tests run on; A now lists a phone
  // alone and drops out.
  networks[0]->platforms = {Platform::Kind::IPhone};
  Start(networks, 0, InitType::Manual);
  RunFrames();
  EXPECT_THAT(AdManager::GetAvailableMediations(), ElementsAre("B"));
}

TEST_F(AdManagerTest, WhenTheFirstNetworkHasNoAdTheNextServes) {
  const Networks networks = Make({"A", "B"});
  AdsPrefs::SetPreferredRewarded("A");
  Start(networks);
  // Four seconds cover the second network's start at three; before that B could not serve.
  RunFor(4);
  // A is preferred but has no ad, so the show passes on to B without an attempt on A.
  networks[1]->rewardedReady = true;
  AdManager::ShowRewardVideo();
  EXPECT_EQ(networks[0]->rewardedShows, 0);
  EXPECT_EQ(networks[1]->rewardedShows, 1);

  networks[0]->rewardedReady = true;
  AdManager::ShowRewardVideo();
  EXPECT_EQ(networks[0]->rewardedShows, 1) << "the preferred one, once it has an ad";
}

// A fake has no ad until a test sets its flag, so this show finds nobody to serve it. The failure
// comes through the rewarded error event, during the call itself, with no frame run in between.
TEST_F(AdManagerTest, WithoutAReadyNetworkAShowFailsAsOffline) {
  Start(Make({"A"}));
  RunFrames(2);
  std::vector<std::string> errors;
  Events::OnRewardedAdError->Add({this, [&](const std::string& error) { errors.push_back(error); }});
  AdManager::ShowRewardVideo();
  EXPECT_THAT(errors, ElementsAre("Offline"));
}

TEST_F(AdManagerTest, AClosedInterstitialHoldsTheNextForTheCooldown) {
  const Networks networks = Make({"A"});
  networks[0]->interstitialReady = true;
  Start(networks);
  RunFrames(2);
  *RulesConstants::IVInGameplayCooldownSeconds = 240;
  EXPECT_TRUE(AdManager::CanShowInterstitial()) << "the first of a run is never held back";
  // The close, not the show, starts the cooldown and raises the stored watch count.
  Events::OnInterstitialAdClosed->Raise();
  EXPECT_EQ(AdsPrefs::InterstitialWatchCount(), 1);
  // 239 s is one short of the 240 s cooldown and 241 s is one past it; the exact limit is left
  // untested.
  clock->Advance(239);
  EXPECT_FALSE(AdManager::CanShowInterstitial());
  clock->Advance(2);
  EXPECT_TRUE(AdManager::CanShowInterstitial());
}

// Half of 240 s is 120 s, so at 60 s no load has been asked for. `CanShowInterstitial` answers
// false because nothing is loaded, but the question itself counts as a wish and releases the load,
// which goes out within the next two frames. The order of the two expectations therefore matters:
// asking earlier would spoil the first one.
TEST_F(AdManagerTest, TheFirstInterstitialLoadWaitsHalfTheCooldownUnlessOneIsWanted) {
  *RulesConstants::IVInGameplayCooldownSeconds = 240;
  const Networks networks = Make({"A"});
  Start(networks);
  RunFor(60);
  EXPECT_EQ(networks[0]->interstitialLoads, 0);
  EXPECT_FALSE(AdManager::CanShowInterstitial());
  RunFrames(2);
  EXPECT_EQ(networks[0]->interstitialLoads, 1) << "released by the wish";
}

TEST_F(AdManagerTest, TheFirstInterstitialLoadComesAtItsTimeWhileTheLoopWaitsForInput) {
  *RulesConstants::IVInGameplayCooldownSeconds = 240;
  const Networks networks = Make({"A"});
  Start(networks);
  RunFor(5);
  // A load that polled a condition would force the loop to run frame after frame. This one must
  // show up as a timed wait.
  EXPECT_FALSE(HasConditionsWaiting()) << "the load waits for a time, which wakes the loop, and for the release";
  // 5 s and 114.9 s make 119.9 s, just short of the 120 s mark; the next 0.2 s cross it.
  LoopOf(*this).RunFor(114.9);
  EXPECT_EQ(networks[0]->interstitialLoads, 0);
  LoopOf(*this).RunFor(0.2);
  EXPECT_EQ(networks[0]->interstitialLoads, 1) << "half the cooldown after the start";
}

TEST_F(AdManagerTest, TheBannerOfThePreferredNetworkIsTheOneShown) {
  const Networks networks = Make({"A", "B"});
  AdsPrefs::SetPreferredBanner("A");
  Start(networks);
  RunFor(4);
  networks[0]->bannerReady = true;
  networks[1]->bannerReady = true;
  // B is marked as showing beforehand, so the manager has to hide it as well as show A. The raised
  // load of B's banner is what makes the manager choose again, and A wins although the news came
  // from B.
  networks[1]->showingBanner = true;
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(networks[1].get(), AdType::Banner, AdAction::Loaded));
  EXPECT_EQ(AdManager::BannerInstance(), networks[0].get());
  EXPECT_TRUE(networks[0]->showingBanner);
  EXPECT_FALSE(networks[1]->showingBanner);
  EXPECT_TRUE(AdManager::ShowingBanner());
}

TEST_F(AdManagerTest, WithNothingToServeTheDebugCallsDoNothing) {
  AdManager& manager = Start(Make({"A"}), 0, InitType::Manual);
  RunFrames();
  AdManager::DisplayBannerIfPossible();
  EXPECT_FALSE(AdManager::ShowingBanner());
  EXPECT_EQ(CountLogged("Cannot show banner ad, no banner has loaded"), 1);

  manager.GetNode().Destroy();
  RunFrames();
  // With no networks at all, opening the test suite has nothing to open. There is no expectation
  // after the call: the test passes if it returns without failing.
  const Networks none;
  Start(none, 0, InitType::Manual);
  RunFrames();
  AdManager::OpenTestSuite();
}

TEST_F(AdManagerTest, RemovedAdsStopInterstitialsAndBannersButNotRewardedAds) {
  const Networks networks = Make({"A"});
  networks[0]->interstitialReady = networks[0]->rewardedReady = true;
  Start(networks);
  RunFrames(2);
  std::vector<std::string> errors;
  Events::OnInterstitialAdError->Add({this, [&](const std::string& error) { errors.push_back(error); }});
  // The interstitial is still ready at this point, so the refusals below come from the purchase
  // alone. The purchase is also passed on to the network, once.
  AdManager::HandleAdPurchase();
  EXPECT_EQ(networks[0]->purchases, 1);
  EXPECT_FALSE(AdManager::CanShowInterstitial());
  AdManager::ShowInterstitialVideo();
  EXPECT_THAT(errors, ElementsAre("Cannot show ad, no ad is purchased"));
  AdManager::ShowRewardVideo();
  EXPECT_EQ(networks[0]->rewardedShows, 1);
}

TEST_F(AdManagerTest, ANativeAdForAPlacementNobodyServesFailsWithNoFill) {
  Start(Make({"A"}));
  RunFrames(2);
  std::vector<std::string> placements;
  Events::OnAdAction->Add({this, [&](const AdActionMetaData& record) {
                             // Other records may lack a placement, so the error is checked before
                             // the value is read.
                             if (record.adError == AdError::NoFill) placements.push_back(*record.NativePlacementId);
                           }});
  const NativeBannerReferences references;
  // The call returns an empty result and also reports the failure as an ad action, with the
  // placement that was asked for.
  EXPECT_FALSE(AdManager::ShowNativeAd("leaderboard_row", references).has_value());
  EXPECT_THAT(placements, ElementsAre("leaderboard_row"));
}

TEST_F(AdManagerTest, ADuplicateManagerGivesWayAndDoesNothingFurther) {
  const Networks networks = Make({"A"});
  networks[0]->interstitialReady = true;
  AdManager& first = Start(networks);
  *AdManager::IsInterstitialVetoed = [] { return true; };
  RunFrames(2);
  // The copy holds the same fake and is told to start, so a copy that went on working would show
  // as a second initialize call or a second count for one close.
  Node& copy = Root().AddChild("Copy");
  copy.Add<AdManager>(
      AdManager::Settings{.availableMediations = {networks.begin(), networks.end()}, .initType = InitType::Start});
  RunFrames(2);
  EXPECT_EQ(AdManager::Instance(), &first);
  EXPECT_TRUE(*AdManager::IsInterstitialVetoed) << "the copy's hooks leave the shared veto alone";
  Events::OnInterstitialAdClosed->Raise();
  EXPECT_EQ(AdsPrefs::InterstitialWatchCount(), 1) << "counted once";
  EXPECT_EQ(networks[0]->initializeCalls, 1);
}

TEST_F(AdManagerTest, StoredSettingsSurviveBadValues) {
  // Text that does not parse gives an empty list and one log entry instead of an exception.
  Prefs::SetString(AdsPrefs::kPreferredMediationsKey, "[not json");
  EXPECT_TRUE(AdsPrefs::PreferredMediations().empty());
  EXPECT_EQ(CountLogged("Failed to deserialize PreferredMediations from JSON: [not json"), 1);
  // Once the list's key is gone, the key for a single network is read instead and gives a list of
  // one.
  Prefs::DeleteKey(AdsPrefs::kPreferredMediationsKey);
  Prefs::SetString(AdsPrefs::kPreferredMediationKey, "CAS");
  EXPECT_THAT(AdsPrefs::PreferredMediations(), ElementsAre("CAS"));

  // The counter stands at its top already; adding one would overflow a signed int, so it must stay
  // where it is.
  Prefs::SetInt("Mediation_CAS_Initialized", INT_MAX);
  AdsPrefs::IncrementInitializationCount("CAS");
  EXPECT_EQ(AdsPrefs::GetInitializationCount("CAS"), INT_MAX);
  // An empty network name is not counted.
  AdsPrefs::IncrementInitializationCount("");
  EXPECT_EQ(AdsPrefs::GetInitializationCount(""), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing

namespace Brackenhold::Testing {
namespace {

using AdButtonsTest = AdManagerTest;

TEST_F(AdButtonsTest, TheInterstitialButtonLogsWhyNoAdShowsAndTheBannerButtonToggles) {
  const Networks networks = Make({"A"});
  Start(networks);
  RunFrames(2);
  networks[0]->bannerReady = true;
  // The load puts the banner up, which is the starting state for the two toggles at the end.
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(networks[0].get(), AdType::Banner, AdAction::Loaded));

  Node& buttons = Root().AddChild("Debug");
  auto& interstitial = buttons.AddChild("Interstitial").Add<Button>();
  interstitial.GetNode().Add<ShowInterstitialButton>();
  auto& banner = buttons.AddChild("Banner").Add<Button>();
  banner.GetNode().Add<ToggleBannerButton>();
  RunFrames();

  // The purchase gives the click a known reason to fail, and is taken back so that it does not
  // keep the banner away.
  AdsPrefs::SetIsAdPurchased(true);
  interstitial.onClick.Raise();
  EXPECT_EQ(CountLogged(" Interstitial video error Cannot show ad, no ad is purchased"), 1);
  AdsPrefs::SetIsAdPurchased(false);

  ASSERT_TRUE(AdManager::ShowingBanner());
  banner.onClick.Raise();
  EXPECT_FALSE(AdManager::ShowingBanner());
  banner.onClick.Raise();
  EXPECT_TRUE(AdManager::ShowingBanner());
}

TEST_F(AdButtonsTest, ADebugButtonWithoutAButtonFailsAtCreation) {
  // The exception at creation is expected and contained by the engine; announcing it keeps the
  // fixture from treating it as a failure.
  ExpectContainedExceptions(1);
  Root().AddChild("Lonely").Add<AdTestSuiteButton>();
  RunFrames();
  EXPECT_EQ(CountLogged("Button component not found"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
