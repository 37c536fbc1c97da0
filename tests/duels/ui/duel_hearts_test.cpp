/*
 * Checks how a duel's heart fee is taken, refunded, carried over and reported to the duel service.
 * The tests build a match with a fee status, pass it to Settle directly or through DuelHub, then
 * compare the fixture's heart count, toasts and service calls with the id lists that DuelHearts
 * keeps. Those lists make settling repeatable: an id already marked as paid, free or refunded
 * moves no more hearts. Time comes from the fixture's clock, and frames run after it advances so
 * that the new time takes effect.
 */
#include "duels/ui/duel_hearts.h"

#include "duel_ui_test.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Testing {
namespace {

using Duels::Core::DuelCode;
using Duels::Core::DuelFeeStatus;
using Duels::Core::DuelMatchResult;
namespace DuelHearts = Duels::Ui::DuelHearts;
namespace DuelHub = Duels::DuelHub;

class DuelHeartsTest : public DuelUiTest {
 protected:
  // Wraps a match as a successful creation answers it, so that the same answer can go to both
  // DuelHub::Keep and SpendIfCreated.
  static DuelMatchResult Created(const Duels::Core::DuelMatch& match) {
    DuelMatchResult result;
    result.Code = DuelCode::Created;
    result.Match = match;
    return result;
  }
  // The temporary match lives until the call returns, so its address stays valid for Settle.
  static bool SettleOne(const Duels::Core::DuelMatch& match) { return DuelHearts::Settle(&match); }
};

TEST_F(DuelHeartsTest, ACreatedMatchTakesItsHeartsOnceAndTellsTheServiceItWasPaid) {
  ASSERT_TRUE(DuelHearts::TryBeginStart(DuelHearts::SourceFriend));
  const auto match = WithFee(Match("m1"), DuelFeeStatus::Due);
  DuelHub::Keep(Created(match));  // The hub's change settles first.
  // The hub, this call and the closing Settle all see the match with its fee still due. Hearts
  // start at 4 and the fee is one, so 3 left means that just one of them took it.
  DuelHearts::SpendIfCreated(Created(match), DuelHearts::SourceFriend);
  DuelHearts::EndStart();
  DuelHearts::Settle(&match);

  EXPECT_EQ(hearts, 3);
  EXPECT_EQ(DuelHearts::List(DuelHearts::PaidKey), std::vector<std::string>{"m1"});
  EXPECT_EQ(service->paid, std::vector<std::string>{"m1"});
}

TEST_F(DuelHeartsTest, AFeeOfThreeTakesThreeAndUnlimitedHeartsMarkTheMatchFree) {
  SettleOne(WithFee(Match("three"), DuelFeeStatus::Due, 3));
  EXPECT_EQ(hearts, 1);

  // The one heart left could not cover a fee of 2, but with unlimited hearts nothing is taken and
  // the id goes on the free list instead.
  unlimitedHearts = true;
  SettleOne(WithFee(Match("free"), DuelFeeStatus::Due, 2));
  EXPECT_EQ(hearts, 1);
  EXPECT_TRUE(DuelHearts::Has(DuelHearts::FreeKey, "free"));

  // A free match owes no refund: the settlement is only confirmed, once its last word to the service is old enough.
  clock->Advance(31);
  RunFrames();
  // False means that no heart was given back, although the status says RefundOwed.
  EXPECT_FALSE(SettleOne(WithFee(Match("free"), DuelFeeStatus::RefundOwed, 2)));
  EXPECT_EQ(hearts, 1);
  EXPECT_EQ(service->settled, std::vector<std::string>{"free"});
}

TEST_F(DuelHeartsTest, ARefundIsGivenOnceWithTheToastThatFitsIt) {
  struct Case {
    Duels::Core::DuelEndReason reason;
    std::string movedTo;
    std::vector<std::string> toasts;
  };
  // A match that moved elsewhere gets its heart back too, but without a toast, though its end
  // reason is the same as in the first case.
  const std::vector<Case> cases = {
      {Duels::Core::DuelEndReason::Deleted, "", {std::string(DuelHearts::HeartBackTerm)}},
      {Duels::Core::DuelEndReason::Redundant, "", {std::string(DuelHearts::RoomRefundedTerm)}},
      {Duels::Core::DuelEndReason::Deleted, "elsewhere", {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    toasts.clear();
    // A fresh id per case is needed, because the paid and refunded marks left by the case before
    // would decide the result.
    const std::string id = "r" + std::to_string(index++);
    SettleOne(WithFee(Match(id), DuelFeeStatus::Due));
    // Read after the payment, so before + 1 is the refund alone: 4 falls to 3 and returns to 4.
    const int before = hearts;
    auto owed = WithFee(Match(id, Duels::Core::DuelStatus::Ended), DuelFeeStatus::RefundOwed);
    owed.EndReason = c.reason;
    owed.MovedTo = c.movedTo;
    EXPECT_TRUE(DuelHearts::Settle(&owed));
    // The match still says RefundOwed; it is the refunded mark that stops a second refund.
    EXPECT_FALSE(DuelHearts::Settle(&owed));
    EXPECT_EQ(hearts, before + 1) << id;
    EXPECT_EQ(toasts, c.toasts) << id;
    EXPECT_TRUE(DuelHearts::Has(DuelHearts::RefundedKey, id));
  }
}

TEST_F(DuelHeartsTest, TheServiceIsToldOfAPaidFeeAtMostEvery30SecondsUnlessForced) {
  SettleOne(WithFee(Match("m"), DuelFeeStatus::Due));
  SettleOne(WithFee(Match("m"), DuelFeeStatus::Due));
  EXPECT_EQ(service->paid.size(), 1u);
  // One second past the 30 second gap, so the next settling repeats the message.
  clock->Advance(31);
  RunFrames();
  SettleOne(WithFee(Match("m"), DuelFeeStatus::Due));
  EXPECT_EQ(service->paid.size(), 2u);
}

TEST_F(DuelHeartsTest, AnOwedFeeBlocksEveryStartUntilItIsPaid) {
  hearts = 0;
  // With no hearts the fee cannot be taken when the hub gets the match, so it stays owed.
  DuelHub::Apply(WithFee(Match("owed"), DuelFeeStatus::Due));
  EXPECT_TRUE(DuelHearts::OwesFee(DuelHub::AllMatches()));
  EXPECT_FALSE(DuelHearts::TryBeginStart(DuelHearts::SourceRandom));
  EXPECT_EQ(toasts, std::vector<std::string>{std::string(Duels::Core::DuelMessages::FeeOwed)});

  hearts = 2;
  // The owed fee is collected first: 2 - 1 = 1. The new start takes nothing yet; its own heart
  // goes once its match is created.
  EXPECT_TRUE(DuelHearts::TryBeginStart(DuelHearts::SourceRandom));
  EXPECT_EQ(hearts, 1);
  EXPECT_FALSE(DuelHearts::OwesFee(DuelHub::AllMatches()));
}

TEST_F(DuelHeartsTest, OneStartAtATime) {
  EXPECT_TRUE(DuelHearts::TryBeginStart(DuelHearts::SourceRoom));
  EXPECT_TRUE(DuelHearts::Starting());
  EXPECT_FALSE(DuelHearts::TryBeginStart(DuelHearts::SourceRoom));
  DuelHearts::EndStart();
  EXPECT_TRUE(DuelHearts::TryBeginStart(DuelHearts::SourceRoom));
  // Nobody ends this second start, so the timeout alone has to free the place.
  clock->Advance(DuelHearts::StartTimeoutSeconds + 1);
  RunFrames();
  EXPECT_FALSE(DuelHearts::Starting());
}

TEST_F(DuelHeartsTest, FeesThatAreNoHeartsAreNeverSettledAndNeverBlock) {
  auto coinFee = WithFee(Match("coin"), DuelFeeStatus::Due);
  coinFee.Fee->Item = "coin";
  // An amount of 0, another item than hearts and no fee at all: none is settled, though the first
  // two say Due.
  const std::vector<Duels::Core::DuelMatch> matches = {WithFee(Match("zero"), DuelFeeStatus::Due, 0), coinFee,
                                                       Match("none")};
  EXPECT_EQ(DuelHearts::Settle(matches), 0);
  EXPECT_FALSE(DuelHearts::OwesFee(matches));
  EXPECT_EQ(hearts, 4);
  EXPECT_TRUE(service->paid.empty());
}

TEST_F(DuelHeartsTest, ACarriedFeeMarksTheRematchPaidAndTheMarksMoveOn) {
  SettleOne(WithFee(Match("old"), DuelFeeStatus::Due));
  auto rematch = WithFee(Match("new"), DuelFeeStatus::Due);
  rematch.Fee->CarriedFrom = "old";
  // Nothing is owed even before settling, since CarriedFrom leads to the paid mark of "old".
  EXPECT_FALSE(DuelHearts::OwesFee({rematch}));
  DuelHearts::Settle(&rematch);
  EXPECT_EQ(hearts, 3);
  EXPECT_TRUE(DuelHearts::PaidHere("new"));

  // A carried fee moves the mark to the match named in MovedTo, so "new" loses its own.
  auto moved = WithFee(Match("new"), DuelFeeStatus::Carried);
  moved.MovedTo = "newer";
  DuelHearts::Settle(&moved);
  EXPECT_TRUE(DuelHearts::PaidHere("newer"));
  EXPECT_FALSE(DuelHearts::PaidHere("new"));
}

TEST_F(DuelHeartsTest, TheListsKeepTheNewest200Ids) {
  // The loop adds 201 ids, m0 to m200, one more than the list holds, so the oldest, m0, drops out.
  for (int i = 0; i <= 200; ++i) DuelHearts::Remember(DuelHearts::PaidKey, "m" + std::to_string(i));
  const std::vector<std::string> ids = DuelHearts::List(DuelHearts::PaidKey);
  ASSERT_EQ(ids.size(), 200u);
  EXPECT_EQ(ids.front(), "m1");
  EXPECT_EQ(ids.back(), "m200");
  // A list is stored as one string split at commas, and empty parts are skipped on reading.
  Prefs::SetString(DuelHearts::RefundedKey, ",,a,,b,");
  EXPECT_EQ(DuelHearts::List(DuelHearts::RefundedKey), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DuelHeartsTest, WithoutTheHeartCheckAStartIsFree) {
  Duels::Ui::DuelUiConfig::Install(std::nullopt);
  EXPECT_TRUE(DuelHearts::CanStart(1, false));
  EXPECT_EQ(CountLogged("No heart check wired"), 1);
  // An event without a listener is a different case from no event: both let the start through, but
  // each logs its own message.
  Game::GameEventCanConsumeResource unheard;
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{.canConsumeResource = &unheard});
  EXPECT_TRUE(DuelHearts::CanStart(1, true));
  EXPECT_EQ(CountLogged("Nobody answered the heart check"), 1);
}

TEST_F(DuelHeartsTest, ModesAndSourcesOfStarts) {
  EXPECT_EQ(DuelHearts::ModeOf(DuelHearts::SourceRandom), "random");
  EXPECT_EQ(DuelHearts::ModeOf(DuelHearts::SourceFriend), "friend");
  EXPECT_EQ(DuelHearts::ModeOf(DuelHearts::SourceRoom), "room");
  EXPECT_EQ(DuelHearts::ModeOf(DuelHearts::SourceCode), "code");
  EXPECT_EQ(DuelHearts::ModeOf(DuelHearts::SourceLink), "join");
  auto random = Match("r");
  random.Origin = Duels::Core::DuelOrigin::Random;
  EXPECT_EQ(DuelHearts::SourceOf(&random), DuelHearts::SourceRandom);
  // The link flow outweighs the Random origin, which is still set.
  random.Flow = Duels::Core::DuelStartFlow::Link;
  EXPECT_EQ(DuelHearts::SourceOf(&random), DuelHearts::SourceLink);
  EXPECT_EQ(DuelHearts::SourceOf(nullptr), DuelHearts::SourceFriend);
}

}  // namespace
}  // namespace Brackenhold::Testing
