/*
 * Drives the menu's reward hub through the events it listens to and records what comes out: grants
 * from the claim event and claim panels from the show-panel signal. Daily rewards and direct
 * claims go into a queue that hands out amounts a second apart. Occasional, notification and wheel
 * prizes first show a panel and are granted when its onClaimed is called. Notification and wheel
 * prizes also wait for the splash to end and stay stored until they are claimed. The second
 * fixture therefore builds a real menu scene and lets the test decide when the splash is over.
 */
#include "meta/shop/services/rewards/reward_handler.h"

#include "backend/data/config/daily_reward_config.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/localization/localization.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/button.h"
#include "foundation/scene_names.h"
#include "game/menu/menu_controller.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/rewards/reward_claim_view_data.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "scenes/screens/screen_table.h"
#include "support/engine_test.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using Game::ResourceType;
using Pelm::Config::NotificationData;
using Pelm::Config::NotificationPrize;
using testing::ElementsAre;
using testing::IsEmpty;

// Points at the shared resource definition rather than holding one of its own.
RewardDefinition Reward(ResourceType type, int amount) {
  return {.Resource = &Game::DefinitionOf(type), .amount = amount};
}

// The length goes into the minutes and amount keeps its default, since Describe and the queue tell
// the two kinds apart by isUnlimitedPeriod.
RewardDefinition Unlimited(ResourceType type, int minutes) {
  return {.Resource = &Game::DefinitionOf(type), .isUnlimitedPeriod = true, .unlimitedPeriodInMinutes = minutes};
}

/// The hub of a menu scene, with the grants and the claim panels it asks for written down.
class RewardHandlerTest : public EngineTest {
 protected:
  // Hooks in before any hub is added, so even a grant made at once is written down.
  void OnRunStarted() override {
    claimRewardGameEvent->RegisterListener(
        {this, [this](const RewardDefinition& reward) { granted.push_back(Describe(reward)); }});
    Ui::PanelSignals::ShowPanel->AddListener({this, [this](const Ui::PanelShowRequest& request) {
                                                // As gives null for another panel's data, so
                                                // requests for panels other than the claim panel are
                                                // passed over.
                                                if (const auto* data = request.data.As<RewardClaimViewData>()) {
                                                  panels.push_back(*data);
                                                }
                                              }});
  }

  // Turns a grant into the text the expectations use, such as "Coin 120" for an amount or "Heart
  // 30 min" for a period.
  static std::string Describe(const RewardDefinition& reward) {
    return reward.isUnlimitedPeriod
               ? fmt::format("{} {} min", EnumName(reward.Resource->Type), reward.unlimitedPeriodInMinutes)
               : fmt::format("{} {}", EnumName(reward.Resource->Type), reward.amount);
  }

  // Runs a frame after adding the hub, before the test raises events at it. Stored state such as a
  // streak or a config is set before this call.
  RewardHandler& Open() {
    AddHub(Root());
    RunFrames(1);
    return *hub;
  }

  // The parent decides which scene the hub belongs to, which matters for notification prizes. Each
  // call also makes the new hub the remembered one.
  RewardHandler& AddHub(Node& parent) {
    Node& node = parent.AddChild("RewardHandler");
    hub = &node.Add<RewardHandler>({.dailyRewardVariable = *dailyRewardVariable,
                                    .dailyRewardDatabase = database,
                                    .dailyRewardGameEvent = *dailyRewardGameEvent,
                                    .dailyRewardClaimed = *dailyRewardClaimed,
                                    .occasionalRewardGameEvent = *claimOccasionalRewardGameEvent,
                                    .openNotificationRewardVariable = *Game::openNotificationRewardVariable,
                                    .openNotificationRewardGameEvent = *Game::openNotificationRewardGameEvent,
                                    .coinResourceDefinition = &Game::DefinitionOf(ResourceType::Coin),
                                    .spinnerRewardDatabase = &PrizeSpinnerRewardDatabase::Shipped(),
                                    .designEventAnalytics = &*sendAnalyticsDesignGameEvent,
                                    .claimRewardGameEvent = *claimRewardGameEvent,
                                    .setNotification = *Game::setupNotificationsGameEvent});
    return *hub;
  }

  // All three timestamps are the present moment, so the day is due as soon as the hub looks. The
  // streak is also the index of the day to be claimed next.
  void StoreStreak(int streak) {
    const std::int64_t now = Time::UtcTicks();
    dailyRewardVariable->SetValue({.currentStreak = streak,
                                   .lastClaimedTimestamp = now,
                                   .nextClaimedTimestamp = now,
                                   .lastOpenedTimestamp = now});
  }

  DailyRewardDatabase database;
  // Borrowed from the node tree, which owns the hub; null until AddHub has run and of no use once
  // its node is gone.
  RewardHandler* hub = nullptr;
  std::vector<std::string> granted;
  std::vector<RewardClaimViewData> panels;
};

TEST_F(RewardHandlerTest, AFirstMenuStoresARecordThatIsReadyAtOnceAndThenAnIdleMenuWritesNothing) {
  Open();
  RunFrames(1);
  EXPECT_TRUE(dailyRewardVariable->Value().isRewardReady);
  EXPECT_EQ(dailyRewardVariable->Value().currentStreak, 0);
  // Taken after the first record has been stored, so a change from here on could come only from
  // the idle menu.
  const std::uint64_t revision = Prefs::Revision("Daily_Reward");
  RunFor(5);
  EXPECT_EQ(Prefs::Revision("Daily_Reward"), revision);
}

TEST_F(RewardHandlerTest, AClaimedDayIsGrantedOneRewardASecondAndTellsTheReminders) {
  int reminders = 0;
  Game::setupNotificationsGameEvent->RegisterListener({this, [&] { ++reminders; }});
  // A streak of 1 means that one day has been claimed, so day index 1, the second package, is due.
  StoreStreak(1);
  Open();
  dailyRewardClaimed->Raise(1);
  // The first reward is granted inside the raised event itself, before another frame runs.
  EXPECT_THAT(granted, ElementsAre("Coin 120"));
  // Slightly more than the one-second gap, so the second grant falls surely inside it.
  RunFor(1.05);
  EXPECT_THAT(granted, ElementsAre("Coin 120", "Hint 1")) << "the mosaic is locked: its shards are left out";
  EXPECT_EQ(reminders, 1);
  EXPECT_EQ(dailyRewardVariable->Value().currentStreak, 2);

  // Claiming made the following day wait, so this claim changes nothing: no grant and no further
  // reminder.
  dailyRewardClaimed->Raise(2);
  RunFor(2);
  EXPECT_EQ(granted.size(), 2U) << "the next day is not ready yet";
  EXPECT_EQ(reminders, 1);
}

TEST_F(RewardHandlerTest, TheDebugControlMakesTheNextDayClaimableAtOnce) {
  StoreStreak(0);
  RewardHandler& opened = Open();
  dailyRewardClaimed->Raise(0);
  // Lets the first day's queue run empty, so none of its rewards can turn up after the list is
  // cleared below.
  RunFor(2);
  ASSERT_FALSE(dailyRewardVariable->Value().isRewardReady);
  opened.DebugClaimReward();
  EXPECT_TRUE(dailyRewardVariable->Value().isRewardReady);
  granted.clear();
  dailyRewardClaimed->Raise(1);
  // No time has passed since the claim, so just the first reward of the package has been granted.
  EXPECT_THAT(granted, ElementsAre("Coin 120"));
  EXPECT_EQ(dailyRewardVariable->Value().currentStreak, 2);
}

TEST_F(RewardHandlerTest, TheStreakPicksItsPackageRoundTheCycle) {
  StoreStreak(9);
  Open();
  dailyRewardClaimed->Raise(9);
  RunFor(3);
  EXPECT_THAT(granted, ElementsAre("Coin 120", "Hint 1")) << "9 modulo 8 is the second day";
  // The streak itself does not wrap: it goes on to 10, and only the choice of package uses the
  // remainder.
  EXPECT_EQ(dailyRewardVariable->Value().currentStreak, 10);
}

TEST_F(RewardHandlerTest, ADayOfShardsAloneWhileTheMosaicIsLockedGrantsNothingButIsStillClaimedAndReported) {
  std::vector<std::string> events;
  sendAnalyticsDesignGameEvent->RegisterListener(
      {this, [&](const AnalyticsDesignEventModel& event) { events.push_back(Text::Join(event.steps, "_")); }});
  // One day holding nothing but shards, saved before the hub opens. With the mosaic locked its
  // list of grants becomes empty, but the claim must still advance the streak and report its
  // event.
  Pelm::Config::DailyRewardConfigPrefs::Save({.amounts = {{{ResourceType::MosaicRandomShard, 3}}}});
  Open();
  dailyRewardClaimed->Raise(0);
  RunFor(2);
  EXPECT_THAT(granted, IsEmpty());
  EXPECT_EQ(dailyRewardVariable->Value().currentStreak, 1);
  EXPECT_THAT(events, testing::Contains("UserInteraction_dailyReward"));
}

TEST_F(RewardHandlerTest, AmountsComeASecondApartAndUnlimitedPeriodsRightAfterTheLastWait) {
  Open();
  // The period stands second in the list but is granted last. Coins come at once, the hint after
  // one second, and the hearts after the second wait, at about two seconds.
  RewardHandler::RewardClaimed(
      {Reward(ResourceType::Coin, 100), Unlimited(ResourceType::Heart, 30), Reward(ResourceType::Hint, 2)});
  EXPECT_THAT(granted, ElementsAre("Coin 100"));
  RunFor(1.05);
  EXPECT_THAT(granted, ElementsAre("Coin 100", "Hint 2"));
  RunFor(1);
  EXPECT_THAT(granted, ElementsAre("Coin 100", "Hint 2", "Heart 30 min"));
}

TEST_F(RewardHandlerTest, ASecondClaimJoinsTheQueueAndNothingIsGrantedTwiceOrSkipped) {
  Open();
  RewardHandler::RewardClaimed({Reward(ResourceType::Coin, 1), Reward(ResourceType::Coin, 2)});
  // Half a second falls inside the first wait, so the new claim arrives while "Coin 2" is still
  // queued. It must go behind it, neither restarting the queue nor overtaking.
  RunFor(0.5);
  RewardHandler::RewardClaimed({Reward(ResourceType::Coin, 3)});
  RunFor(5);
  EXPECT_THAT(granted, ElementsAre("Coin 1", "Coin 2", "Coin 3"));
}

TEST_F(RewardHandlerTest, WhatIsPendingIsGrantedAtOnceWhenTheMenuGoesOrTheGameIsSentToTheBackground) {
  // Runs the same check for both ways of leaving: first the hub's node is destroyed, then the game
  // is paused.
  for (const bool toBackground : {false, true}) {
    granted.clear();
    RewardHandler& handler = Open();
    RewardHandler::RewardClaimed({Reward(ResourceType::Coin, 1), Reward(ResourceType::Hint, 1)});
    toBackground ? Lifecycle::SetPaused(true) : handler.GetNode().Destroy();
    // No frame runs between leaving and this check, so the hint that was waiting for its second
    // has been granted on the spot.
    EXPECT_THAT(granted, ElementsAre("Coin 1", "Hint 1")) << toBackground;
    EXPECT_THAT(handler.PendingRewards(), IsEmpty());
    Lifecycle::SetPaused(false);
    // Two seconds would be enough for a leftover queue to grant the hint again; the count must
    // stay at 2.
    RunFor(2);
    EXPECT_EQ(granted.size(), 2U);
    // Pausing leaves the hub alive, so it is removed here by hand.
    if (toBackground) handler.GetNode().Destroy();
    RunFrames(1);
  }
}

TEST_F(RewardHandlerTest, AClaimWithoutAHubIsGrantedAtOnce) {
  // RewardClaimed is static and can be called with no hub about. There is then nothing to pace the
  // queue, so both rewards arrive within the call.
  RewardHandler::RewardClaimed({Reward(ResourceType::Coin, 1), Reward(ResourceType::Coin, 2)});
  EXPECT_THAT(granted, ElementsAre("Coin 1", "Coin 2"));
}

TEST_F(RewardHandlerTest, AnOccasionalPrizeShowsOnTheClaimPanelAndIsGrantedOnClaim) {
  Open();
  claimOccasionalRewardGameEvent->Raise({.Rewards = {Reward(ResourceType::Coin, 40)}, .term = "Top ten!"});
  ASSERT_EQ(panels.size(), 1U);
  EXPECT_EQ(panels[0].term, "Top ten!");
  EXPECT_TRUE(panels[0].titleTerm.empty());
  EXPECT_FALSE(panels[0].onDismissed);
  EXPECT_THAT(granted, IsEmpty());
  // Plays the panel's part: pressing claim means calling onClaimed with the rewards the panel was
  // given.
  panels[0].onClaimed(panels[0].rewards);
  EXPECT_THAT(granted, ElementsAre("Coin 40"));
}

/// The hub in a menu whose splash ends when the test says so.
class NotificationRewardTest : public RewardHandlerTest {
 protected:
  void OnRunStarted() override {
    // The base hooks fill granted and panels, so they must be kept alongside the splash hook.
    RewardHandlerTest::OnRunStarted();
    Ui::PanelSignals::HidePanel->AddListener({this, [this](const Ui::PanelHideRequest& request) {
                                                if (request.panelId == Ui::LurbinPanelIds::SPLASHSCREENVIEW) {
                                                  // Keeps the completion callback instead of calling
                                                  // it, so the splash lasts until EndSplash.
                                                  endSplash = request.onComplete;
                                                }
                                              }});
    // The scene is registered as a builder, so each load makes a new menu, hub and panel manager.
    Scenes::Register(SceneNames::kMenu, {this, [this](Node& root) {
                                           Node& buttons = root.AddChild("Buttons");
                                           root.AddChild("Menu").Add<Game::MenuController>(
                                               {.journeyButton = buttons.AddChild("Journey").Add<Button>(),
                                                .dailyChallengeButton = buttons.AddChild("Daily").Add<Button>(),
                                                .marathonButton = buttons.AddChild("Marathon").Add<Button>()});
                                           AddHub(root);
                                           Ui::BuildPanelManager(root, GameScreens());
                                         }});
  }

  /// Built in one frame, woken in the next, laid out in the one after, started in the one after that, and drawn.
  void OpenMenu() {
    Scenes::Load(SceneNames::kMenu);
    RunFrames(5);
  }
  // Needs a menu that has already asked for its splash to be hidden, since that request supplies
  // the callback. The two frames give the hub time to show what was waiting.
  void EndSplash() {
    endSplash();
    RunFrames(2);
  }
  // Sets the stored prize without raising the event, as if a notification had been opened before
  // the menu was there.
  static void Publish(NotificationPrize prize, int amount) {
    Game::openNotificationRewardVariable->SetValue({.notificationPrize = prize, .prizeAmount = amount});
  }

  Callback endSplash;
};

TEST_F(NotificationRewardTest, APrizeOfNothingShowsNothingAndStaysAsItWas) {
  // Either half can make a prize empty: no kind with an amount of 50, or coins with an amount of
  // 0.
  for (const auto& [prize, amount] : {std::pair(NotificationPrize::None, 50), std::pair(NotificationPrize::Coin, 0)}) {
    Publish(prize, amount);
    OpenMenu();
    EndSplash();
    // Asks a second time through the event, so both the hub's start and a later request are
    // covered.
    Game::openNotificationRewardGameEvent->Raise();
    RunFrames(2);
    EXPECT_THAT(panels, IsEmpty());
    EXPECT_EQ(Game::openNotificationRewardVariable->Value().prizeAmount, amount);
  }
}

TEST_F(NotificationRewardTest, ACoinPrizeWaitsForTheSplashThenShowsOnceAndIsGrantedOnClaim) {
  Publish(NotificationPrize::Coin, 50);
  OpenMenu();
  // The start and the reminder's event both ask before the splash has ended.
  Game::openNotificationRewardGameEvent->Raise();
  RunFrames(2);
  EXPECT_THAT(panels, IsEmpty());
  EndSplash();
  ASSERT_EQ(panels.size(), 1U) << "one prize, one panel";
  EXPECT_EQ(panels[0].term, Localization::Translate("Msg/ReturnNotificationPrizeReady"));
  EXPECT_EQ(Game::openNotificationRewardVariable->Value().prizeAmount, 50) << "held until the panel hands it over";
  ASSERT_EQ(panels[0].rewards.size(), 1U);
  EXPECT_EQ(panels[0].rewards[0].analyticsReason, "reward");
  EXPECT_EQ(panels[0].rewards[0].analyticSource, "notification");
  EXPECT_TRUE(Prefs::HasKey(Game::openNotificationRewardVariable->SaveID())) << "stored until it is claimed";
  panels[0].onClaimed(panels[0].rewards);
  EXPECT_THAT(granted, ElementsAre("Coin 50"));
  // Claiming resets the variable to its default and removes its key, so the prize cannot be
  // offered again at the next start.
  EXPECT_EQ(Game::openNotificationRewardVariable->Value(), NotificationData{});
  EXPECT_FALSE(Prefs::HasKey(Game::openNotificationRewardVariable->SaveID()));
}

TEST_F(NotificationRewardTest, AStoredPrizeThatCannotBeReadIsSetAsideAndShowsNothing) {
  // One text that is not JSON, and two that are valid JSON but not an object. Each must read as
  // the default prize rather than stop the menu.
  for (const char* damaged : {"{garbage", "7", "[1]"}) {
    Prefs::SetString(Game::openNotificationRewardVariable->SaveID(), damaged);
    OpenMenu();
    EndSplash();
    Game::openNotificationRewardGameEvent->Raise();
    RunFrames(2);
    EXPECT_THAT(panels, IsEmpty()) << damaged;
    EXPECT_EQ(Game::openNotificationRewardVariable->Value(), NotificationData{}) << damaged;
  }
}

TEST_F(NotificationRewardTest, APrizeThatArrivesOutsideTheMenuWaitsInItsVariable) {
  OpenMenu();
  EndSplash();
  Scenes::Register("Main", [](Node&) {});
  Scenes::Load("Main");
  RunFrames(2);
  Publish(NotificationPrize::Coin, 50);
  // A hub in a scene other than the menu must leave the prize alone, so that it is still there
  // when the menu next opens.
  RewardHandler& other = AddHub(*Scenes::Root());
  RunFrames(2);
  EXPECT_THAT(panels, IsEmpty());
  EXPECT_EQ(Game::openNotificationRewardVariable->Value().prizeAmount, 50);
  other.GetNode().Destroy();
}

/// The wheel's saved prize, as a spin leaves it.
std::string SaveAWheelPrize(int coins) {
  std::string id;
  // TryBegin writes the new record's id into its second argument. The record then counts as still
  // spinning until FinishAnimation is called.
  PrizeSpinnerPendingReward::TryBegin(
      PrizeSpinnerReward(ResourceType::Coin, coins, 1, PrizeSpinnerRewardGroup::Red, true), id);
  return id;
}

using SpinnerRewardTest = NotificationRewardTest;

TEST_F(SpinnerRewardTest, ASavedPrizeWaitsForTheWheelAndTheSplashThenIsGrantedOnceAndItsRecordGoes) {
  const std::string id = SaveAWheelPrize(60);
  OpenMenu();
  EndSplash();
  // Longer than the half second after which a prize is offered again, so the wait is due to the
  // wheel and not to a delay.
  RunFor(1);
  EXPECT_THAT(panels, IsEmpty()) << "the wheel is still turning";
  PrizeSpinnerPendingReward::FinishAnimation();
  RunFrames(2);
  ASSERT_EQ(panels.size(), 1U);
  EXPECT_EQ(panels[0].titleTerm, "Spinner/RewardTitle");
  EXPECT_TRUE(panels[0].onDismissed) << "an unclaimed prize stays for later";
  panels[0].onClaimed(panels[0].rewards);
  // The first claim removed the record, so claiming again from the same panel finds nothing to
  // match and grants nothing.
  panels[0].onClaimed(panels[0].rewards);
  EXPECT_THAT(granted, ElementsAre("Coin 60"));
  EXPECT_FALSE(PrizeSpinnerPendingReward::HasPending());
  RunFor(2);
  EXPECT_EQ(panels.size(), 1U);
}

TEST_F(SpinnerRewardTest, AClaimWhoseRecordHasChangedGrantsNothingAndTheRecordThereIsOfferedHalfASecondLater) {
  SaveAWheelPrize(60);
  PrizeSpinnerPendingReward::FinishAnimation();
  OpenMenu();
  EndSplash();
  ASSERT_EQ(panels.size(), 1U);
  // Swaps the record while its panel is open. The panel still holds 60 coins under the old id, so
  // its claim no longer matches and the new record, a hint prize, stays pending.
  Prefs::SetString(PrizeSpinnerPendingReward::PrefsKey,
                   R"({"id":"0123456789abcdef0123456789abcdef","type":3,"amount":2})");
  panels[0].onClaimed(panels[0].rewards);
  EXPECT_THAT(granted, IsEmpty());
  EXPECT_TRUE(PrizeSpinnerPendingReward::HasPending());
  // Just over the half-second delay, after which the stored record is offered on a panel of its
  // own.
  RunFor(0.6);
  ASSERT_EQ(panels.size(), 2U);
  ASSERT_EQ(panels[1].rewards.size(), 1U);
  EXPECT_EQ(panels[1].rewards[0].Resource->Type, ResourceType::Hint);
}

TEST_F(SpinnerRewardTest, ADismissedPrizeComesBackHalfASecondLater) {
  SaveAWheelPrize(60);
  PrizeSpinnerPendingReward::FinishAnimation();
  OpenMenu();
  EndSplash();
  ASSERT_EQ(panels.size(), 1U);
  panels[0].onDismissed();
  // The two waits of 0.3 s fall on either side of the half second: nothing new at 0.3 s, a second
  // panel by 0.6 s.
  RunFor(0.3);
  EXPECT_EQ(panels.size(), 1U);
  RunFor(0.3);
  EXPECT_EQ(panels.size(), 2U);
  EXPECT_THAT(granted, IsEmpty());
}

}  // namespace
}  // namespace Brackenhold::Testing
