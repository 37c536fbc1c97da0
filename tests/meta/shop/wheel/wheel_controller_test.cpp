/*
 * Checks the rules for spinning the shop's wheel: when a free or a paid spin may start, what is
 * stored before the wheel turns, and what blocks the next spin. A successful start saves the
 * prize, and a free one under the daily limit also moves the stored time to the next midnight.
 * When the animation ends, the prize still holds the wheel until it is claimed, which Claim stands
 * in for here. The tests move the clock and the prefs directly, and the controller takes up the
 * change.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "meta/shop/wheel/wheel_fixture.h"

namespace Brackenhold::Meta::Shop::Testing {
namespace {

namespace Pending = PrizeSpinnerPendingReward;

class WheelControllerTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    // At nine in the morning the next free spin falls at midnight of the 18th, the moment the
    // tests below compare with.
    clock->SetUtcTicks(DateTime::Parse("2026-11-17T09:00:00Z")->Ticks());
    // The cloud save says at verbose level that it holds an upload: the line shows that the wheel asked for one.
    MyDebug::SetLogLevel(MyDebug::Severity::DebugSeverity);
  }

  PrizeSpinnerController& Controller() { return wheel->controller; }

  // A test that needs another prize database sets it before this call, because the wheel's prizes
  // are drawn up on opening.
  void Open(bool oneFreeSpinPerDay = true) {
    Wheel({.oneFreeSpinPerDay = oneFreeSpinPerDay});
    Controller().OnSpinFinished.Add({this, [this](int segment) { finished.push_back(segment); }});
  }

  /// What the claim hub does with a won prize.
  void Claim() {
    Pending::Snapshot snapshot;
    ASSERT_TRUE(Pending::TryGet(snapshot));
    // Only the id from the saved record removes it, so it has to be read first.
    Pending::Remove(snapshot.id);
  }

  std::vector<int> finished;
};

TEST_F(WheelControllerTest, AFreeSpinSavesItsPrizeBeforeTheWheelTurnsAndSpendsTheDay) {
  Open();
  ASSERT_EQ(Controller().CurrentRewards().size(), 8u);
  EXPECT_TRUE(Controller().CanSpin());
  EXPECT_FALSE(Controller().CanPaidSpin());
  ASSERT_TRUE(Controller().TrySpin());

  const int segment = Controller().WinningSegmentIndex();
  const PrizeSpinnerReward won = Controller().CurrentRewards()[segment];
  Pending::Snapshot saved;
  ASSERT_TRUE(Pending::TryGet(saved));
  EXPECT_EQ(saved.type, won.type);
  EXPECT_EQ(saved.amount, won.amount);
  // Nothing has run since the start, so the record, the mark and the spent free spin were all in
  // place before the first frame.
  EXPECT_TRUE(Pending::IsAnimationInProgress());
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"),
            std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()));
  EXPECT_EQ(CountLogged("[CloudSave] Upload"), 1) << "the spent free spin is asked onto the account";
  // The running spin blocks both kinds, even though the free spin is already spent and a paid one
  // would otherwise be allowed.
  EXPECT_FALSE(Controller().TrySpin());
  EXPECT_FALSE(Controller().TryPaidSpin());

  FinishSpin();
  EXPECT_THAT(finished, testing::ElementsAre(segment));
  EXPECT_FALSE(Pending::IsAnimationInProgress());
  // The prize waits for its claim, and holds the wheel until then.
  EXPECT_TRUE(Controller().IsSpinning());
  EXPECT_FALSE(Controller().CanPaidSpin());
  Claim();
  EXPECT_FALSE(Controller().IsSpinning());
  EXPECT_FALSE(Controller().CanSpin());
  // A paid spin is offered only once the free one is gone and no prize is waiting.
  EXPECT_TRUE(Controller().CanPaidSpin());
  EXPECT_EQ(Controller().NextFreeSpinTimestamp(), DateTime::Parse("2026-11-18T00:00:00Z")->Ticks());
}

TEST_F(WheelControllerTest, WithoutTheDailyLimitEverySpinIsFreeAndNoneIsPaid) {
  Open(false);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Controller().IsFreeSpinAvailable());
    EXPECT_FALSE(Controller().CanPaidSpin());
    // With a free spin always at hand there is nothing to pay for, so the paid start is refused
    // too.
    EXPECT_FALSE(Controller().TryPaidSpin());
    ASSERT_TRUE(Controller().TrySpin());
    FinishSpin();
    Claim();
  }
  EXPECT_EQ(Controller().NextFreeSpinTimestamp(), 0);
  EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.NextFreeSpinUtcTicks"));
  EXPECT_EQ(CountLogged("[CloudSave] Upload"), 0) << "no spent free spin to keep on the account";
  EXPECT_EQ(finished.size(), 2u);
}

TEST_F(WheelControllerTest, APaidSpinLeavesTheFreeSpinAlone) {
  Open();
  // The free spin is marked as spent after opening, and the refusal below shows that the stored
  // time is read anew.
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks",
                   std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()));
  const std::string spent = Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks");
  EXPECT_FALSE(Controller().TrySpin());
  ASSERT_TRUE(Controller().TryPaidSpin());
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), spent);
  FinishSpin();
  Claim();
  // Past local midnight the free spin is back.
  clock->SetUtcTicks(DateTime::Parse("2026-11-18T00:00:01Z")->Ticks());
  EXPECT_TRUE(Controller().CanSpin());
}

TEST_F(WheelControllerTest, AStartTheAnimationRefusesGivesTheFreeSpinBackAndSavesNothing) {
  Open();
  // Tick 12 is long past, so a free spin is available. The value is an unusual one on purpose:
  // giving the spin back must restore the stored text as it was, not just delete it or write a new
  // time.
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", "12");
  wheel->animation.SetEnabled(false);
  EXPECT_FALSE(Controller().TrySpin());
  EXPECT_FALSE(Pending::HasPending());
  EXPECT_FALSE(Pending::IsAnimationInProgress());
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.NextFreeSpinUtcTicks"), "12");
  EXPECT_EQ(Controller().WinningSegmentIndex(), -1);
  EXPECT_THAT(finished, testing::IsEmpty());
}

TEST_F(WheelControllerTest, ClosingTheWheelMidSpinFinishesTheSpinAndKeepsItsPrize) {
  Open();
  ASSERT_TRUE(Controller().TrySpin());
  RunFor(1);
  wheel->root.SetActive(false);
  // No frame runs between the closing and this line, so the spin is finished within the
  // deactivation itself.
  EXPECT_THAT(finished, testing::ElementsAre(Controller().WinningSegmentIndex()));
  EXPECT_TRUE(Pending::HasPending());
  EXPECT_FALSE(Pending::IsAnimationInProgress());
  wheel->root.SetActive(true);
  RunFor(1);
  // Opening the wheel again must not report the same spin a second time.
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(WheelControllerTest, InteractionOffStopsEverySpin) {
  Open();
  Controller().SetInteractionEnabled(false);
  EXPECT_FALSE(Controller().CanSpin());
  EXPECT_FALSE(Controller().TrySpin());
  // Spending the free spin takes away the other reason to refuse a paid one, so only the
  // switched-off interaction is left.
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks",
                   std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()));
  EXPECT_FALSE(Controller().CanPaidSpin());
  EXPECT_FALSE(Controller().TryPaidSpin());
}

TEST_F(WheelControllerTest, ANewDayBringsNewPrizesOnceTheWaitingPrizeIsClaimed) {
  Open();
  const std::string day = Prefs::GetString("PrizeSpinner.DailyWheel");
  ASSERT_TRUE(Controller().TrySpin());
  FinishSpin();
  clock->SetUtcTicks(DateTime::Parse("2026-11-18T00:00:01Z")->Ticks());
  RunFor(1);
  // The new day has begun, but the stored wheel stays, because a change now would replace the
  // segments while their prize is still waiting.
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), day);
  Claim();
  // The controller notices the claim and the new day by itself, within this time and without a
  // further call.
  RunFor(0.6);
  // The stored text begins with the midnight of its day in ticks and a colon, which is how a wheel
  // is tied to its day.
  EXPECT_THAT(Prefs::GetString("PrizeSpinner.DailyWheel"),
              testing::StartsWith(std::to_string(DateTime::Parse("2026-11-18T00:00:00Z")->Ticks()) + ":"));
  EXPECT_TRUE(Controller().CanSpin());
}

TEST_F(WheelControllerTest, TheShippedTableServesAWheel) {
  database = PrizeSpinnerRewardDatabase::Shipped();
  database.ValidateConfiguration();
  Open();
  EXPECT_EQ(Controller().CurrentRewards().size(), 8u);
  EXPECT_TRUE(Controller().CanSpin());
}

TEST_F(WheelControllerTest, AWheelThatCannotBeBuiltSaysWhyEveryHalfSecondAndNeverSpins) {
  // The shipped table's random shards need the mosaic's shard reward.
  database = PrizeSpinnerRewardDatabase();
  database.rewardTemplates = DatabaseWithoutShards().rewardTemplates;
  Open();
  RunFor(1);
  // The first count is only bounded from below, as opening may already have logged. From here on,
  // one second must add exactly two lines, one for each half second.
  const int logged = CountLogged("Prize spinner configuration: ");
  EXPECT_GE(logged, 2);
  RunFor(1);
  EXPECT_EQ(CountLogged("Prize spinner configuration: "), logged + 2);
  EXPECT_TRUE(Controller().CurrentRewards().empty());
  // Without prizes the start is refused before a record is written, so no empty prize is left to
  // claim.
  EXPECT_FALSE(Controller().TrySpin());
  EXPECT_FALSE(Pending::HasPending());
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop::Testing
