/*
 * Drives the prize spinner panel by taps and simulated time, through the free spin and the spin
 * paid in coins. The fixture fixes the clock, builds a resource manager and a panel manager whose
 * screen table holds this one panel, and collects refunds from the add-resource event. Tests that
 * need a paid spin store the time of the next free spin and set the coins before opening the
 * panel. They then watch the buttons, the balance and the pending reward, which is recorded at the
 * tap and outlives the wheel's animation until it is removed.
 */
#include <gmock/gmock.h>

#include "engine/localization/localized_label.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_variable.h"
#include "meta/mosaic/screens/spinner/spinner_view_layout.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "meta/shop/wheel/wheel_fixture.h"
#include "support/touch_test.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

using Game::ResourceType;
namespace Pending = Shop::PrizeSpinnerPendingReward;

class SpinnerViewTest : public Brackenhold::Testing::TouchTest {
 protected:
  void OnRunStarted() override {
    // From 09:00 to midnight are 15 hours, so a timer counting down to midnight reads 14:59 and
    // some seconds once a spin has run, which the pattern in the first test accepts.
    clock->SetUtcTicks(DateTime::Parse("2026-11-17T09:00:00Z")->Ticks());
    Root().AddChild("Resources").Add<Game::ResourceManager>();
    Ui::ScreenTable screens;
    screens.panels.Add(Ui::LurbinPanelIds::SPINNERVIEW,
                       [this](Node& parent) -> Ui::VexaPanel& { return BuildSpinnerView(parent, database); });
    Ui::BuildPanelManager(Root(), std::move(screens));
    Game::addResourceGameEvent->RegisterListener({this, [this](const Game::AddResourceModel& model) {
                                                    // SetCoins raises this same event without giving a
                                                    // reason, so the filter keeps the tests' own set-up
                                                    // out of the refunds.
                                                    if (model.reason == "spinnerSpinRefund")
                                                      refunds.push_back(model.amount);
                                                  }});
    RunFrames();
  }

  // Tests tap right after this call, so the time the panel needs to come up is spent here.
  void Open() {
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::SPINNERVIEW});
    RunFor(0.8);
  }

  static Node& Named(std::string_view name) { return *Root().FindDescendant(name); }
  static bool Shown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }
  static std::string Text(std::string_view name) { return Named(name).Get<Label>()->Text(); }
  static int Coins() { return Game::VariableOf(ResourceType::Coin).Value().currentValue; }
  // Reaches the amount through the game's own events by raising the difference: with 100 held, 300
  // adds 200 and 40 consumes 60. An equal amount raises nothing.
  static void SetCoins(int amount) {
    const int change = amount - Coins();
    if (change > 0) Game::addResourceGameEvent->Raise({.type = ResourceType::Coin, .amount = change});
    if (change < 0) Game::consumeResourceGameEvent->Raise({.type = ResourceType::Coin, .amount = -change});
  }

  // Takes the pending prize away by the id in its snapshot. A failed ASSERT leaves just this
  // helper, and the calling test runs on.
  void Claim() {
    Pending::Snapshot snapshot;
    ASSERT_TRUE(Pending::TryGet(snapshot));
    Pending::Remove(snapshot.id);
  }

  void SpinToTheEnd(std::string_view button) {
    Tap(Named(button));
    // The close button is hidden while the wheel turns, so its return marks the end of the spin.
    ASSERT_TRUE(RunUntil([] { return Shown("CloseButton"); }, 10));
    Claim();
    RunFor(0.3);
  }

  // The screen table's builder reads this through the fixture, so it cannot be a local of
  // OnRunStarted.
  Shop::PrizeSpinnerRewardDatabase database = Shop::Testing::DatabaseWithoutShards();
  std::vector<int> refunds;
};

TEST_F(SpinnerViewTest, TheFreeSpinComesFirstThenTheTimerAndTheSpinForCoins) {
  Open();
  EXPECT_TRUE(Shown("FreeSpinButton"));
  EXPECT_FALSE(Shown("PaidSpinButton"));
  EXPECT_EQ(Text("FreeSpinCount"), "Free spins: 1");
  EXPECT_EQ(Text("NextFreeSpin"), "Next free spin: Ready");

  Tap(Named("FreeSpinButton"));
  RunFor(0.5);
  EXPECT_FALSE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("FreeSpinButton"));
  EXPECT_FALSE(Shown("PaidSpinButton"));
  // The spin is already running and its button hidden, so this call serves to wait for the end of
  // that spin and claim its prize.
  SpinToTheEnd("FreeSpinButton");

  EXPECT_EQ(Text("FreeSpinCount"), "Free spins: 0");
  EXPECT_THAT(Text("NextFreeSpin"), testing::MatchesRegex("Next free spin: 14:5[0-9]:[0-9][0-9]"));
  EXPECT_TRUE(Shown("PaidSpinButton"));
  EXPECT_TRUE(Shown("PaidSpinTexts"));
  EXPECT_FALSE(Shown("FreeSpinButton"));
  EXPECT_EQ(Named("PaidSpinButton").FindDescendant("Price")->Get<Label>()->Text(), "150");
}

TEST_F(SpinnerViewTest, ASpinForCoinsTakesThePriceOnceHoweverOftenItIsTapped) {
  // The stored time lies 15 hours ahead of the fixture's clock, which rules out the free spin and
  // brings up the paid button.
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks",
                   std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()));
  // 300 coins would pay for two spins at 150, so a second charge would show as 0 instead of 150.
  SetCoins(300);
  Open();
  Tap(Named("PaidSpinButton"));
  EXPECT_EQ(Coins(), 150);
  EXPECT_TRUE(Pending::HasPending());
  RunFor(0.5);
  EXPECT_FALSE(Shown("PaidSpinButton"));
  ASSERT_TRUE(RunUntil([] { return Shown("CloseButton"); }, 10));
  EXPECT_EQ(Coins(), 150);
  EXPECT_THAT(refunds, testing::IsEmpty());
}

TEST_F(SpinnerViewTest, TooFewCoinsStartNoSpin) {
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks",
                   std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()));
  SetCoins(100);
  Open();
  Tap(Named("PaidSpinButton"));
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(Pending::HasPending());
  EXPECT_TRUE(Shown("CloseButton"));
}

TEST_F(SpinnerViewTest, ASpinThatCannotStartAfterItsChargeGivesExactlyThoseCoinsBack) {
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks",
                   std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()));
  // Setting the coins may itself consume some, so it comes before the listener below, which would
  // otherwise act on that event.
  SetCoins(200);
  Open();
  // The wheel stops working between the charge and the start.
  Game::onResourcesConsumedEvent->RegisterListener(
      {this, [](const Game::ConsumeResourceModel&) {
         Root().FindDescendant("PrizeWheel")->Get<Shop::PrizeSpinnerAnimationController>()->SetEnabled(false);
       }});
  Tap(Named("PaidSpinButton"));
  // 200 - 150 + 150 is 200 again, the same balance as with no charge at all, so the refund event
  // is checked as well.
  EXPECT_THAT(refunds, testing::ElementsAre(150));
  EXPECT_EQ(Coins(), 200);
  EXPECT_FALSE(Pending::HasPending());
  EXPECT_TRUE(Shown("CloseButton"));
}

TEST_F(SpinnerViewTest, HidingMidSpinStopsTheWheelAndKeepsThePrize) {
  Open();
  Tap(Named("FreeSpinButton"));
  RunFor(1);
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::SPINNERVIEW});
  RunFor(1);
  // Hiding clears the animation flag but not the reward: the two are separate, and the prize can
  // still be claimed later.
  EXPECT_TRUE(Pending::HasPending());
  EXPECT_FALSE(Pending::IsAnimationInProgress());
}

}  // namespace
}  // namespace Brackenhold::Meta::Mosaic
