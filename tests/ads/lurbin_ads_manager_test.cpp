/*
 * Runs the ads manager and its helper against a fake ad network, raising the game's signals by
 * hand and moving time with RunFor or the clock. Start builds the scene in a fixed order: the
 * consent nodes, then the manager, then the helper that listens for the game's interstitial event.
 * Tests that need a started manager run 61 seconds, because no remote configuration arrives and
 * the timeout has to start it. Outcomes are read from the fake's counters, stored preferences, the
 * log and the answers the UI bridge hands to callbacks.
 */
#include "ads/lurbin_ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_hubs.h"
#include "ads/consent/consents_handler.h"
#include "ads/consent/context_screen_manager.h"
#include "ads/fake_ad_service.h"
#include "ads/level_interstitial_gate.h"
#include "ads/lurbin_ads_manager_helper.h"
#include "ads/rules_constants.h"
#include "backend/data/config/ads_config.h"
#include "engine/storage/prefs.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/stand_ins.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads;
using Game::LanguageType;
using Game::Modes;

class LurbinAdsManagerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Platform::Desktop::InstallStandIns();
    Platform::Desktop::InstallAdStandIns();
  }

  /// The consent flow first, as the intro scene has it, then the game's manager at `journeyLevel`.
  void Start(int journeyLevel) {
    Node& consent = Root().AddChild("Consent");
    consent.Add<ContextScreenManager>();
    consent.Add<ConsentsHandler>(ConsentsHandler::Settings{.askOnStart = true});
    // The manager receives a pointer to this variable, so a later SetValue reaches it without
    // building the scene again.
    levels.SetValue({.CurrentJourneyLevel = journeyLevel});
    Node& ads = Root().AddChild("Ads");
    ads.Add<LurbinAdsManager>(LurbinAdsManager::Wiring{
        .settings = {.availableMediations = {network}}, .noAdsEvent = noAds, .playerLevelInfo = &levels});
    ads.Add<LurbinAdsManagerHelper>({.showIVGameEvent = showIV});
  }

  // Shared with the manager, so the test can change readiness and read the counters while the
  // manager uses the same object.
  const std::shared_ptr<FakeAdService> network = std::make_shared<FakeAdService>("CAS");
  Game::PlayerLevelInfoVariable levels;
  GameEvent noAds;
  GameEvent showIV;
};

TEST_F(LurbinAdsManagerTest, InterstitialsBeginAfterTheConfiguredJourneyLevel) {
  network->interstitialReady = true;
  Start(7);
  // Just past the 60 second timeout; before that the manager has not initialized its networks.
  RunFor(61);
  ASSERT_TRUE(AdManager::IsInitialized());
  showIV.Raise();
  // No rule is set here, so the default threshold applies: journey level 7 shows nothing, and
  // level 8 shows one.
  EXPECT_EQ(network->interstitialShows, 0);
  levels.SetValue({.CurrentJourneyLevel = 8});
  showIV.Raise();
  EXPECT_EQ(network->interstitialShows, 1);
}

TEST_F(LurbinAdsManagerTest, OneInterstitialPerLevelAlsoAfterARestartAndANewRoundForgetsIt) {
  network->interstitialReady = true;
  Start(12);
  RunFor(61);
  LevelInterstitialGate::EnterLevel(Modes::Journey, LanguageType::Persian, "12", false);
  // The show event names no level. What gets recorded is the level entered just before, under a
  // key built from mode and language, with the level's id as the value.
  Events::OnInterstitialAdShow->Raise();
  EXPECT_EQ(Prefs::GetString("IvShownLevel_Journey_Persian"), "12");
  *RulesConstants::IVInGameplayCooldownSeconds = 0;
  // The cooldown was just set to zero, so elapsed time cannot be what refuses this second
  // interstitial.
  EXPECT_FALSE(static_cast<LurbinAdsManager*>(AdManager::Instance())->CanShowInterstitialInternal());

  LevelInterstitialGate::ExitLevel();
  LevelInterstitialGate::EnterLevel(Modes::Journey, LanguageType::Persian, "12", false);
  EXPECT_TRUE(LevelInterstitialGate::IsCurrentLevelSpent()) << "the record survives leaving the level";
  // Spent means that the stored id equals the entered one. Here "12" is stored and "13" entered,
  // so the level is free, and entering it leaves the old record in place.
  LevelInterstitialGate::EnterLevel(Modes::Journey, LanguageType::Persian, "13", false);
  EXPECT_FALSE(LevelInterstitialGate::IsCurrentLevelSpent());
  EXPECT_EQ(Prefs::GetString("IvShownLevel_Journey_Persian"), "12");

  Prefs::SetString("IvShownLevel_Marathon_English", "4_WORD");
  // The last argument marks a new round. It erases the record even though the stored id matches
  // the entered one, so a replayed level can show an interstitial again.
  LevelInterstitialGate::EnterLevel(Modes::Marathon, LanguageType::English, "4_WORD", true);
  EXPECT_FALSE(Prefs::HasKey("IvShownLevel_Marathon_English"));
  LevelInterstitialGate::ExitLevel();
  LevelInterstitialGate::MarkCurrentLevelSpent();
  EXPECT_FALSE(Prefs::HasKey("IvShownLevel_Marathon_English")) << "outside a level nothing is recorded";
}

TEST_F(LurbinAdsManagerTest, ACompletedRewardedAdRestartsTheInterstitialCooldown) {
  network->interstitialReady = true;
  Start(20);
  RunFor(61);
  *RulesConstants::IVInGameplayCooldownSeconds = 240;
  Events::OnRewardAdCompleted->Raise();
  // The 240 second cooldown counts from the reward: after 200 seconds 40 are left, and after 241
  // it is over.
  clock->Advance(200);
  EXPECT_TRUE(AdManager::IsIvInGameplayCooldown());
  clock->Advance(41);
  EXPECT_FALSE(AdManager::IsIvInGameplayCooldown());
}

TEST_F(LurbinAdsManagerTest, WithoutRemoteConfigurationTheManagerStartsOnceAfterSixtySeconds) {
  Start(1);
  RunFor(59);
  EXPECT_EQ(network->initializeCalls, 0);
  RunFor(2);
  EXPECT_EQ(network->initializeCalls, 1);
  EXPECT_EQ(CountLogged("AdManager: Remote config timeout after 60s, initializing with defaults"), 1);
  EXPECT_EQ(*RulesConstants::IVInGameplayCooldownSeconds, 240) << "the default";
  // At 91 seconds the count is still one, so the timeout does not fire again.
  RunFor(30);
  EXPECT_EQ(network->initializeCalls, 1);
}

TEST_F(LurbinAdsManagerTest, TheBridgeAnswersReadinessAndPaysThroughTheRewardEvent) {
  network->rewardedReady = true;
  Start(1);
  RunFor(61);
  bool ready = false;
  // The answer comes back during Raise, which is why the flag can be read on the next line.
  Ui::rvAdReadyAction->Raise({this, [&](bool answer) { ready = answer; }});
  EXPECT_TRUE(ready);
  // An empty callback has to be tolerated; the test passes by getting beyond this line.
  Ui::rvAdReadyAction->Raise({});

  int rewards = 0;
  // Kept in a variable because unsubscribing needs the same callback that was subscribed. The
  // second reward then goes unheard and the count stays at 1.
  const Callback reward{this, [&] { ++rewards; }};
  Ui::subscribeToReward->Raise(reward);
  Ui::showRewardedVideoEvent->Raise();
  EXPECT_EQ(network->rewardedShows, 1);
  MarkRewardReady(network.get());
  Ui::unsubscribeToReward->Raise(reward);
  MarkRewardReady(network.get());
  EXPECT_EQ(rewards, 1);
}

TEST_F(LurbinAdsManagerTest, TheBridgeSaysWhetherTheResultViewsMayShowAnInterstitial) {
  Start(1);
  std::vector<bool> answers;
  const Delegate<bool> answer{this, [&](bool allowed) { answers.push_back(allowed); }};
  Ui::ivInWinViewAllowedAction->Raise(answer);
  // Saved after the first answer and without a restart: the setting is looked up at each question,
  // so the answer turns from false to true.
  Pelm::Config::AdsConfigPrefs::Save({.showInterstitialInWinView = true});
  Ui::ivInWinViewAllowedAction->Raise(answer);
  EXPECT_THAT(answers, testing::ElementsAre(false, true));
}

TEST_F(LurbinAdsManagerTest, RemovingAdsReachesEveryNetwork) {
  Start(1);
  RunFor(61);
  noAds.Raise();
  EXPECT_EQ(network->purchases, 1);
  EXPECT_EQ(Prefs::GetInt("IsAdPurchased"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
