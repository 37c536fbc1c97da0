/*
 * Drives the resource economy through its events and checks what comes out: balances, saved text,
 * analytics transactions and opened panels. The fixture starts listening when a run starts and
 * keeps what it hears in lists that only a test itself clears, so entries from before a restart
 * stay unless they are dropped first. Wall time is moved by hand and frames are run after it,
 * since hearts and unlimited periods are measured in minutes.
 */
#include "backend/data/config/ability_config.h"
#include "backend/data/config/economy_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "backend/data/config/resource_config.h"
#include "engine/core/time.h"
#include "engine/scene/lifecycle.h"
#include "game/board/views/no_heart_view_data.h"
#include "game/records/game_mode.h"
#include "game/resources/ability_handler.h"
#include "game/resources/economy_check.h"
#include "game/resources/economy_test.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_shortage.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// In seconds, the unit MoveWallClock takes: 19.9 minutes become a move of 1194.
constexpr double kMinute = 60;

class ResourceManagerTest : public EconomyTest {
 protected:
  void OnRunStarted() override {
    EconomyTest::OnRunStarted();
    sendAnalyticsResourceGameEvent->RegisterListener({this, &ResourceManagerTest::OnTransaction});
    Ui::PanelSignals::ShowPanel->AddListener(
        {this, [this](const Ui::PanelShowRequest& request) { shown.push_back(request); }});
    // The listeners go in before these frames run, because the report of the starting hearts has
    // to find them in place; the first test looks for that line.
    RunFrames();
  }

  void OnTransaction(const AnalyticsResourceEventModel& model) {
    latest = model;
    // Reads as flow, item, applied/requested, before>after, status. "sink XP 0/7 6>6
    // insufficient_balance" asked for 7, took nothing and left 6. Fields outside the line, such as
    // the reason, are read from latest.
    transactions.push_back(fmt::format("{} {} {}/{} {}>{} {}", model.flow, model.itemType, model.applied_amount,
                                       model.requested_amount, model.balance_before, model.balance_after,
                                       model.status));
  }

  // The answer comes through a callback that writes to a local, so it has to arrive before Raise
  // returns. If nobody answers, value() throws and the test fails instead of reading a made-up
  // false.
  bool CanSpend(Type type, int amount) {
    std::optional<bool> answer;
    canConsumeResourceGameEvent->Raise(type, amount, {this, [&](bool can) { answer = can; }});
    return answer.value();
  }

  // Spend's result is not checked here; the balances a test expects afterwards show whether the
  // hearts went.
  void LoseHearts(int count) {
    Spend(Type::Heart, count);
    RunFor(0.3);
  }

  // The jump itself happens between frames, so the short run after it is what lets the manager see
  // the new time and act on it.
  void LetMinutesPass(double minutes) {
    clock->MoveWallClock(minutes * kMinute);
    RunFor(0.6);
  }

  // Negative once the moment has passed.
  static double MinutesUntil(std::int64_t ticks) {
    return TimeSpan::FromTicks(ticks - Time::UtcTicks()).TotalMinutes();
  }
  static const ResourceVariableModel& Hearts() { return VariableOf(Type::Heart).Value(); }

  std::vector<std::string> transactions;
  AnalyticsResourceEventModel latest;
  std::vector<Ui::PanelShowRequest> shown;
};

TEST_F(ResourceManagerTest, TheStartingBalancesAreGrantedOnceAndReportedWhenListenersExist) {
  EXPECT_THAT(transactions, Contains("source Heart 5/5 0>5 applied"));
  EXPECT_THAT(transactions, testing::Not(Contains(testing::HasSubstr("XP"))));
  // The whole text is compared, so renaming, adding or reordering a saved field breaks this line
  // as well as old saves' expectations.
  EXPECT_EQ(Prefs::GetString("Heart"), R"({"currentValue":5,"oldValue":5,"unlimitedEndTime":0,"regenerateEndTime":0})");

  transactions.clear();
  // 7 is set by hand so that a balance read from the save can be told from one granted again. The
  // other fields are left out, and the save must still load.
  Prefs::SetString("Remove_Letter", R"({"currentValue":7})");
  Restart();
  EXPECT_THAT(transactions, IsEmpty());
  EXPECT_EQ(Balance(Type::RemoveLetter), 7);
}

TEST_F(ResourceManagerTest, EveryOutcomeIsOneTransaction) {
  transactions.clear();
  gameModeVariable->SetValue(GameMode::DailyChallenge);
  Grant(Type::XP, 10);
  // A negative grant is reported as 0/0 and rejected; the -5 does not show up in the transaction.
  Grant(Type::XP, -5);
  EXPECT_TRUE(Spend(Type::XP, 4));
  EXPECT_FALSE(Spend(Type::XP, 7));
  EXPECT_FALSE(Spend(Type::XP, 0));
  // The balance is 6, so only 2147483647 - 6 = 2147483641 fits. The sum must stop at the int
  // maximum, not wrap round.
  Grant(Type::XP, std::numeric_limits<int>::max());
  Grant(Type::Heart, 10);
  // This refusal leaves no line: eight calls, seven transactions.
  EXPECT_FALSE(Spend(Type::MosaicRandomShard, 1));
  EXPECT_THAT(transactions,
              ElementsAre("source XP 10/10 0>10 applied", "source XP 0/0 10>10 rejected", "sink XP 4/4 10>6 applied",
                          "sink XP 0/7 6>6 insufficient_balance", "sink XP 0/0 6>6 rejected",
                          "source XP 2147483641/2147483647 6>2147483647 capped", "source Heart 0/10 5>5 capped"));
  EXPECT_EQ(latest.game_mode, "daily_challenge");
  EXPECT_THAT(latest.transaction_id, testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_THAT(shown, IsEmpty());
}

// Raising the very same request object again must change nothing, so two rounds of +10 and -3
// leave 7, not 14. Calling the manager directly with those objects does apply them once more: 7 +
// 10 - 3 = 14.
TEST_F(ResourceManagerTest, ARequestRaisedTwiceIsAppliedOnce) {
  const AddResourceModel gain{.type = Type::XP, .amount = 10};
  const ConsumeResourceModel spend{.type = Type::XP, .amount = 3};
  for (int i = 0; i < 2; ++i) {
    addResourceGameEvent->Raise(gain);
    consumeResourceGameEvent->Raise(spend);
  }
  EXPECT_EQ(Balance(Type::XP), 7);
  manager->Add(gain);
  manager->Remove(spend);
  EXPECT_EQ(Balance(Type::XP), 14);
}

// Missing hearts share one timer and return one after another: from 3, the fourth is due at 20
// minutes and the fifth at 40. An end time of 0 means that no timer is running.
TEST_F(ResourceManagerTest, HeartsComeBackOneEveryTwentyMinutesUntilFull) {
  LoseHearts(2);
  LetMinutesPass(19.9);
  EXPECT_EQ(Hearts().currentValue, 3);
  LetMinutesPass(0.1);
  EXPECT_EQ(Hearts().currentValue, 4);
  LetMinutesPass(20);
  EXPECT_EQ(Hearts().currentValue, 5);
  EXPECT_EQ(Hearts().regenerateEndTime, 0);
}

TEST_F(ResourceManagerTest, TimeAwayIsCaughtUpAtTheNextStart) {
  LoseHearts(5);
  clock->MoveWallClock(45 * kMinute);
  Restart();
  // 45 minutes hold two full waits of 20, giving 2 hearts; the 5 minutes left over count towards
  // the third, which is therefore 15 away.
  EXPECT_EQ(Hearts().currentValue, 2);
  EXPECT_NEAR(MinutesUntil(Hearts().regenerateEndTime), 15, 0.1);

  clock->MoveWallClock(100 * kMinute);
  Restart();
  // With those 5 minutes, 105 have gone by, so five hearts are due. Only three fit above 2, hence
  // 3/5 and capped.
  EXPECT_EQ(transactions.back(), "source Heart 3/5 2>5 capped");
  EXPECT_TRUE(latest.is_offline_regeneration);
  EXPECT_EQ(Hearts().regenerateEndTime, 0);
}

// In the background, or with the game running on a machine that slept or a clock moved on: no frame saw the time go.
TEST_F(ResourceManagerTest, TimeInTheBackgroundOrAsleepIsCaughtUpToo) {
  // The second pass never pauses, so the jump of the clock is all there is to notice. 70 minutes
  // give three hearts and leave 10 minutes to the next.
  for (const bool paused : {true, false}) {
    SCOPED_TRACE(paused ? "in the background" : "asleep");
    LoseHearts(5);
    Lifecycle::SetPaused(paused);
    clock->MoveWallClock(70 * kMinute);
    Lifecycle::SetPaused(false);
    RunFor(1);
    EXPECT_EQ(Hearts().currentValue, 3);
    EXPECT_NEAR(MinutesUntil(Hearts().regenerateEndTime), 10, 0.1);
    // Back to 5, so that the second pass can lose five hearts again.
    Grant(Type::Heart, 2);
  }
}

TEST_F(ResourceManagerTest, AnUnlimitedPeriodAddsUpCoversEverythingAndEnds) {
  LoseHearts(3);  // some left, which a loss in the period must not take
  // Registered after the real loss above; from here on, a spend covered by the period must not
  // raise this event.
  onResourcesConsumedEvent->RegisterListener([] { ADD_FAILURE(); });
  Meta::Shop::claimRewardGameEvent->Raise(
      {.Resource = &DefinitionOf(Type::Heart), .isUnlimitedPeriod = true, .unlimitedPeriodInMinutes = 90});
  // The transaction counts whole hours, so 90 minutes read as 2, while the period itself stays at
  // 90.
  EXPECT_EQ(transactions.back(), "source Heart_UnlimitedHours 2/2 2>2 applied");
  // Here the amount is in hours, and it extends the running period: 90 + 60 = 150 minutes.
  addResourceGameEvent->Raise({.type = Type::Heart, .isUnlimit = true, .amount = 1});
  EXPECT_NEAR(MinutesUntil(Hearts().unlimitedEndTime), 150, 0.1);

  EXPECT_TRUE(CanSpend(Type::Heart, 1) && Spend(Type::Heart, 1));
  EXPECT_EQ(transactions.back(), "sink Heart 0/1 2>2 covered_by_unlimited");
  EXPECT_TRUE(CanSpend(Type::Heart, 3) && Spend(Type::Heart, 3)) << "whatever the balance";
  EXPECT_EQ(Hearts().currentValue, 2);
  // Five waits of 20 minutes fit into these 100, yet no heart may come.
  LetMinutesPass(100);
  EXPECT_EQ(Hearts().currentValue, 2) << "no regeneration during the period";
  LetMinutesPass(50);
  EXPECT_EQ(Hearts().unlimitedEndTime, 0);

  // XP has no unlimited period, so the request is refused and reported.
  addResourceGameEvent->Raise({.type = Type::XP, .isUnlimit = true, .amount = 1});
  EXPECT_EQ(transactions.back(), "source XP_UnlimitedHours 0/1 0>0 rejected");
}

TEST_F(ResourceManagerTest, ARewardGrantsItsAmountWithItsReason) {
  Meta::Shop::RewardDefinition reward{
      .Resource = &DefinitionOf(Type::XP), .amount = 13, .analyticsReason = "winReward"};
  reward.Validate();
  Meta::Shop::claimRewardGameEvent->Raise(reward);
  // A reward without a resource must leave no trace; otherwise latest would no longer hold the
  // win's reason.
  Meta::Shop::claimRewardGameEvent->Raise({});
  EXPECT_EQ(Balance(Type::XP), 13);
  EXPECT_EQ(latest.reason + " " + latest.source, "winReward Reward");
}

// A template grants either an amount or a period. Validate sets the number that does not apply to
// -1, and a period given without a length comes out as 5 minutes.
TEST_F(ResourceManagerTest, ATemplateCountsOneOfItsNumbersAndANonPositiveAmountGrantsNothing) {
  Meta::Shop::RewardDefinition period{.Resource = &DefinitionOf(Type::Heart), .isUnlimitedPeriod = true};
  period.Validate();
  EXPECT_EQ(period.amount, -1);
  EXPECT_EQ(period.unlimitedPeriodInMinutes, 5);
  Meta::Shop::RewardDefinition coins{.Resource = &DefinitionOf(Type::Coin), .amount = 7};
  coins.Validate();
  EXPECT_EQ(coins.unlimitedPeriodInMinutes, -1);

  const int before = Balance(Type::Coin);
  for (const int amount : {0, -3})
    Meta::Shop::claimRewardGameEvent->Raise({.Resource = coins.Resource, .amount = amount});
  EXPECT_EQ(Balance(Type::Coin), before);
  Meta::Shop::claimRewardGameEvent->Raise(coins);
  EXPECT_EQ(Balance(Type::Coin), before + 7);
}

TEST_F(ResourceManagerTest, AShortageOpensItsViewUnlessTheAskIsQuiet) {
  std::vector<std::string> reasons;
  ResourceShortageSignals::OnShortage->Add({this, [&](const auto& shortage) { reasons.push_back(shortage.Reason); }});
  EXPECT_FALSE(QuietResourceCheck::Ask([&] { return CanSpend(Type::Coin, 9000); }));
  EXPECT_FALSE(QuietResourceCheck::Ask([&] { return CanSpend(Type::Coin, 0); })) << "as nothing can be spent";
  // An exception must end the quiet state too, or the open check below would show no view.
  EXPECT_THROW(QuietResourceCheck::Ask([] { throw std::runtime_error("broken"); }), std::runtime_error);
  EXPECT_THAT(shown, IsEmpty());

  EXPECT_FALSE(CanSpend(Type::Coin, 9000));
  // Quiet covers questions only. A real spend that fails still reports its shortage and opens the
  // view, even inside Ask.
  EXPECT_FALSE(QuietResourceCheck::Ask([&] { return Spend(Type::Heart, 6); }));
  EXPECT_THAT(reasons, ElementsAre("checkResource", ""));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].panelId, "NoCoinView");
  EXPECT_EQ(shown[1].panelId, "NoHeartView");
  EXPECT_EQ(shown[1].data.As<Board::NoHeartViewData>()->cost, Pelm::Config::Economy().HeartRechargePrice);
}

TEST_F(ResourceManagerTest, CapsAndPricesFollowEveryFillOfRemoteConfiguration) {
  Root().Add<AbilityHandler>();
  int announcedCost = 0;
  DefinitionOf(Type::RemoveLetter).OnDataChanged.Add({this, [&] {
                                                        announcedCost = DefinitionOf(Type::RemoveLetter).cost;
                                                      }});
  // Both tables are saved before the event is raised, so that whoever reads them on the event
  // finds the new values.
  Pelm::Config::AbilityConfigPrefs::Save({.abilities = {{Type::RemoveLetter, 90}}});
  Pelm::Config::ResourceConfigPrefs::Save(
      {{{.Type = Type::Heart, .startValue = 1, .maxValue = 6, .regenPerMinute = 0}}});
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  EXPECT_EQ(announcedCost, 90);
  // The saved list does not name Hint, whose price must not be lost or take the 90.
  EXPECT_EQ(DefinitionOf(Type::Hint).cost, 150);

  RunFor(0.3);
  LetMinutesPass(1);
  // The raised cap lets hearts grow from 5 to 6 and no further. The new startValue of 1 does not
  // touch a balance that already exists.
  EXPECT_EQ(Hearts().currentValue, 6);

  // A negative start value is read as none, so that a first start never begins in debt.
  Pelm::Config::ResourceConfigPrefs::Save({{{.Type = Type::XP, .startValue = -5}}});
  Prefs::DeleteKey("Xp");
  Restart();
  EXPECT_EQ(Balance(Type::XP), 0);
}

TEST_F(ResourceManagerTest, AnUnreadableBalanceStartsOverSoThatWhatIsBoughtArrives) {
  Prefs::SetString("Coin", "{garbage");
  // Valid JSON, but not an object, so it counts as unreadable just as broken text does.
  Prefs::SetString("Heart", "[]");
  Prefs::SetString("Hint", "null");  // cleared: a first start's, with nothing to keep
  Restart();
  EXPECT_EQ(VariableOf(Type::Hint).Value().currentValue, DefinitionOf(Type::Hint).startValue);
  EXPECT_FALSE(Prefs::HasKey("Hint.Unreadable"));
  const int coins = DefinitionOf(Type::Coin).startValue;
  EXPECT_EQ(VariableOf(Type::Coin).Value().currentValue, coins);
  // Grants and spends must work on the fresh balance: 5 in and 1 out leave the start value plus 4.
  Grant(Type::Coin, 5);
  EXPECT_TRUE(Spend(Type::Coin, 1));
  EXPECT_EQ(VariableOf(Type::Coin).Value().currentValue, coins + 4);
  EXPECT_TRUE(Spend(Type::Heart, 1));
  Grant(Type::Heart, 1);
  EXPECT_EQ(Hearts().currentValue, DefinitionOf(Type::Heart).startValue);
  EXPECT_EQ(CountLogged("Unreadable save 'Coin'"), 1);
  EXPECT_EQ(CountLogged("Unreadable save 'Heart'"), 1);
  EXPECT_EQ(Prefs::GetString("Coin.Unreadable"), "{garbage") << "what was unreadable is kept aside";
  EXPECT_EQ(Prefs::GetString("Heart.Unreadable"), "[]");
}

TEST_F(ResourceManagerTest, AnEconomyCheckIsOneInformationLineOfItsArea) {
  EconomyCheck::Log("Coins", "balance 500 after the win");
  EXPECT_EQ(CountLogged("CHK|Coins| balance 500 after the win"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
