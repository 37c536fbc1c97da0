#include "duels/core/duel_session.h"
#include "engine/core/enum_names.h"
#include "engine/storage/prefs.h"
#include "fake_duel_service.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;

class DuelPaidMovesTest : public EngineTest {};

TEST_F(DuelPaidMovesTest, APaymentIsKeptUnderItsPendingMoveAndTakenOnce) {
  FakeDuelService service;
  // A move that never went out holds no pending id: the caller learns that nothing was kept, and refunds.
  EXPECT_FALSE(DuelPaidMoves::Keep(&service, "m", DuelMoveKind::Hint, 2, std::any(40)));
  EXPECT_FALSE(DuelPaidMoves::Keep(nullptr, "m", DuelMoveKind::Hint, 2, std::any(40)));
  EXPECT_EQ(DuelPaidMoves::Take<int>(&service, "m", DuelMoveKind::Hint), 0) << "nothing pending, nothing kept";

  service.pending = "h1";
  EXPECT_FALSE(DuelPaidMoves::Keep(&service, "m", DuelMoveKind::Hint, 2, std::any()));
  EXPECT_EQ(DuelPaidMoves::Take<int>(&service, "m", DuelMoveKind::Hint), 0) << "no payment, nothing kept";
  EXPECT_TRUE(DuelPaidMoves::Keep(&service, "m", DuelMoveKind::Hint, 2, std::any(40)));
  EXPECT_TRUE(DuelPaidMoves::IsPending(&service, "m", DuelMoveKind::Hint));
  EXPECT_EQ(DuelPaidMoves::Take<int>(&service, "m", DuelMoveKind::Hint), 40);
  EXPECT_EQ(DuelPaidMoves::Take<int>(&service, "m", DuelMoveKind::Hint), 0);

  // A landed word gives back what earlier attempts at a word in that round paid.
  service.pending = "w1";
  DuelPaidMoves::Keep(&service, "m", DuelMoveKind::SetWord, 3, std::any(150), "PLANE", DuelTier::Custom);
  service.pending = "w2";
  DuelPaidMoves::Keep(&service, "m", DuelMoveKind::SetWord, 3, std::any(100), "QUART", DuelTier::VeryHard);
  service.pending = "w3";
  DuelPaidMoves::Keep(&service, "m", DuelMoveKind::SetWord, 4, std::any(150), "OTHER", DuelTier::Custom);
  EXPECT_THAT(DuelPaidMoves::Unlanded<int>("m", DuelMoveKind::SetWord, 3), testing::UnorderedElementsAre(150, 100));
  EXPECT_TRUE(DuelPaidMoves::Unlanded<int>("m", DuelMoveKind::SetWord, 3).empty());
  EXPECT_EQ(DuelPaidMoves::Take<std::string>(&service, "m", DuelMoveKind::SetWord), "") << "of another type";
  EXPECT_TRUE(DuelPaidMoves::Unlanded<int>("m", DuelMoveKind::SetWord, 4).empty()) << "taken all the same";
}

DuelMatch LiveMatch(DuelRound current) {
  DuelMatch match;
  match.Id = "m";
  match.Status = DuelStatus::Active;
  match.Current = std::move(current);
  return match;
}

// What a run paid for moves without an answer, kept or still on their way, comes back in the next run as the match
// shows each never landed, once; a move the match shows landed gives nothing back, and a payment taken or answered
// within its own run is not stored.
TEST_F(DuelPaidMovesTest, AnEarlierRunsPaymentComesBackOnlyForAMoveTheMatchShowsNeverLanded) {
  using Game::ResourceType;
  FakeDuelService service;
  const auto keep = [&](std::string id, DuelMoveKind move, int round, ResourceType type, int amount) {
    service.pending = std::move(id);
    EXPECT_TRUE(
        DuelPaidMoves::Keep(&service, "m", move, round, std::any(amount), {}, DuelTier::None, {type, amount, "duel"}));
  };
  keep("h1", DuelMoveKind::Hint, 2, ResourceType::Hint, 1);
  keep("d1", DuelMoveKind::Dart, 2, ResourceType::RemoveLetter, 1);
  keep("r1", DuelMoveKind::Refresh, 2, ResourceType::Coin, 50);
  keep("w1", DuelMoveKind::SetWord, 5, ResourceType::Coin, 150);
  keep("h2", DuelMoveKind::Hint, 2, ResourceType::Hint, 1);
  EXPECT_EQ(DuelPaidMoves::Take<int>(&service, "m", DuelMoveKind::Hint), 1) << "h2, sent again in its own run";
  DuelPaidMoves::Answered(DuelPaidMoves::GoingOut("m", DuelMoveKind::Hint, 2, {ResourceType::Hint, 1, "duel"}));
  EXPECT_EQ(DuelPaidMoves::GoingOut("m", DuelMoveKind::Hint, 2, {}), 0) << "nothing paid";
  DuelPaidMoves::GoingOut("m", DuelMoveKind::Dart, 3, {ResourceType::RemoveLetter, 1, "duel"});
  EXPECT_FALSE(DuelPaidMoves::HasEarlierRuns()) << "this run's payments are its own";

  Restart();
  ASSERT_TRUE(DuelPaidMoves::HasEarlierRuns());
  const std::vector<DuelPaidMoves::Refund> back =
      DuelPaidMoves::TakeEarlierRunsUnlanded(LiveMatch({.Number = 2, .Darts = {"Q", "Z", "X"}}));
  ASSERT_EQ(back.size(), 1U) << "the dart landed, a refresh shows nothing, and the sent hint was answered";
  EXPECT_EQ(back[0].type, ResourceType::Hint);
  EXPECT_EQ(back[0].amount, 1);
  EXPECT_TRUE(DuelPaidMoves::TakeEarlierRunsUnlanded(LiveMatch({.Number = 2})).empty()) << "once";
  const std::vector<DuelPaidMoves::Refund> onItsWay = DuelPaidMoves::TakeEarlierRunsUnlanded(LiveMatch({.Number = 3}));
  ASSERT_EQ(onItsWay.size(), 1U) << "the dart that the run ended on";
  EXPECT_EQ(onItsWay[0].type, ResourceType::RemoveLetter);
  EXPECT_TRUE(DuelPaidMoves::HasEarlierRuns()) << "the word's round is not in the copy yet";

  Restart();
  DuelMatch ended = LiveMatch({.Number = 6});
  ended.Status = DuelStatus::Ended;
  EXPECT_TRUE(DuelPaidMoves::TakeEarlierRunsUnlanded(ended).empty()) << "an ended match that no longer shows it";
  EXPECT_FALSE(DuelPaidMoves::HasEarlierRuns());
  EXPECT_EQ(Prefs::Find("Duels.UnsentPayments"), nullptr);
}

// The word that a kept payment paid for comes back when the round is still being picked, and not once it was set.
TEST_F(DuelPaidMovesTest, AWordPaidForComesBackWhileItsRoundIsStillPicked) {
  FakeDuelService service;
  for (const auto& [status, word, comesBack] :
       {std::tuple{DuelRoundStatus::Picking, "", true}, std::tuple{DuelRoundStatus::Guessing, "", false},
        std::tuple{DuelRoundStatus::Picking, "PLANE", false}}) {
    service.pending = "w1";
    DuelPaidMoves::Keep(&service, "m", DuelMoveKind::SetWord, 3, std::any(150), "PLANE", DuelTier::Custom,
                        {Game::ResourceType::Coin, 150, "duelWord"});
    Restart();
    const std::vector<DuelPaidMoves::Refund> back =
        DuelPaidMoves::TakeEarlierRunsUnlanded(LiveMatch({.Number = 3, .Status = status, .Word = word}));
    EXPECT_EQ(back.size(), comesBack ? 1U : 0U) << EnumName(status) << " " << word;
    EXPECT_FALSE(DuelPaidMoves::HasEarlierRuns());
  }
}

// A booster kept in this run for the next press is settled once its round is over, as no press can send it then:
// given back when the round shows none, forgotten when it shows one; a word's payment waits for the word that lands.
TEST_F(DuelPaidMovesTest, ABoosterKeptForItsRoundIsSettledWhenTheRoundEnds) {
  using Game::ResourceType;
  FakeDuelService service;
  const auto keep = [&](std::string id, DuelMoveKind move, ResourceType type) {
    service.pending = std::move(id);
    DuelPaidMoves::Keep(&service, "m", move, 2, std::any(1), {}, DuelTier::None, {type, 1, "duel"});
  };
  keep("h1", DuelMoveKind::Hint, ResourceType::Hint);
  keep("d1", DuelMoveKind::Dart, ResourceType::RemoveLetter);
  keep("w1", DuelMoveKind::SetWord, ResourceType::Coin);
  EXPECT_TRUE(DuelPaidMoves::TakeUnlandedOfRoundsOver(LiveMatch({.Number = 2})).empty()) << "the round goes on";

  DuelMatch over = LiveMatch({.Number = 3});
  over.LastRound = DuelRound{.Number = 2, .Status = DuelRoundStatus::Solved, .Darts = {"Q"}};
  const std::vector<DuelPaidMoves::Refund> back = DuelPaidMoves::TakeUnlandedOfRoundsOver(over);
  ASSERT_EQ(back.size(), 1U) << "the dart landed";
  EXPECT_EQ(back[0].type, ResourceType::Hint);
  EXPECT_TRUE(DuelPaidMoves::TakeUnlandedOfRoundsOver(over).empty()) << "once";
  service.pending = "w1";
  EXPECT_EQ(DuelPaidMoves::Take<int>(&service, "m", DuelMoveKind::SetWord), 1) << "the word's payment stays kept";
  EXPECT_FALSE(DuelPaidMoves::HasUnsettled());
}

// A refresh shows nothing in the match: what an earlier run paid for it waits while its round is picked, and the
// offers read again tell. Still the offers it was to replace: it never landed, and its coins come back, once.
TEST_F(DuelPaidMovesTest, ARefreshPaidForComesBackWhenTheOffersReadAgainAreTheOldOnes) {
  const DuelOffers old{.Easy = "CRANE", .Medium = "PLANT", .Hard = "QUART"};
  const DuelOffers fresh{.Easy = "BRAVE", .Medium = "PLANT", .Hard = "QUART"};
  const DuelPaidMoves::Refund paid{Game::ResourceType::Coin, 50, "duelRefresh", old};
  DuelMatch picking = LiveMatch({.Number = 3});
  picking.IsMyTurn = true;
  picking.Phase = DuelPhase::Pick;
  for (const auto& [offers, comesBack] : {std::pair{old, true}, std::pair{fresh, false}}) {
    DuelPaidMoves::GoingOut("m", DuelMoveKind::Refresh, 3, paid);
    Restart();
    EXPECT_TRUE(DuelPaidMoves::TakeEarlierRunsUnlanded(picking).empty());
    ASSERT_TRUE(DuelPaidMoves::HasEarlierRuns()) << "waits for the offers";
    EXPECT_TRUE(DuelPaidMoves::TakeEarlierRunsUnrefreshed("m", 2, offers).empty()) << "another round";
    const std::vector<DuelPaidMoves::Refund> back = DuelPaidMoves::TakeEarlierRunsUnrefreshed("m", 3, offers);
    ASSERT_EQ(back.size(), comesBack ? 1U : 0U) << offers.Easy;
    if (comesBack) EXPECT_EQ(back[0].amount, 50);
    EXPECT_FALSE(DuelPaidMoves::HasEarlierRuns()) << "once";
  }

  // Once the round is no longer picked, nothing tells any more: it is forgotten, as a refresh whose offers were never
  // shown is.
  DuelPaidMoves::GoingOut("m", DuelMoveKind::Refresh, 3, paid);
  DuelPaidMoves::GoingOut("m", DuelMoveKind::Refresh, 3, {Game::ResourceType::Coin, 50, "duelRefresh"});
  Restart();
  picking.IsMyTurn = false;
  EXPECT_TRUE(DuelPaidMoves::TakeEarlierRunsUnlanded(picking).empty());
  EXPECT_FALSE(DuelPaidMoves::HasEarlierRuns());

  // Offers that do not read whole are none.
  Prefs::SetString("Duels.UnsentPayments", R"([{"match":"m","move":"Refresh","round":3,"type":"Coin","amount":50,)"
                                           R"("offers":{"easy":"CRANE","medium":7,"hard":"","very_hard":""}}])");
  Restart();
  EXPECT_TRUE(DuelPaidMoves::TakeEarlierRunsUnrefreshed("m", 3, {.Easy = "CRANE", .Medium = "7"}).empty());
}

// A word that lands ends every refresh of its round: one whose old offers held that word at that tier never landed,
// and its coins come back; a custom word, or one of new offers, shows nothing, and the payment is forgotten.
TEST_F(DuelPaidMovesTest, AWordThatLandsSettlesTheRefreshesOfItsRound) {
  FakeDuelService service;
  const DuelOffers old{.Easy = "CRANE", .Medium = "PLANT", .Hard = "QUART"};
  for (const auto& [tier, word, comesBack] :
       {std::tuple{DuelTier::Easy, "CRANE", true}, std::tuple{DuelTier::Medium, "CRANE", false},
        std::tuple{DuelTier::Easy, "BRAVE", false}, std::tuple{DuelTier::Custom, "CRANE", false}}) {
    service.pending = "r1";
    DuelPaidMoves::Keep(&service, "m", DuelMoveKind::Refresh, 3, std::any(50), {}, DuelTier::None,
                        {Game::ResourceType::Coin, 50, "duelRefresh", old});
    EXPECT_TRUE(DuelPaidMoves::TakeRefreshesOfRoundSet("m", 2, tier, word).empty()) << "another round";
    const std::vector<DuelPaidMoves::Refund> back = DuelPaidMoves::TakeRefreshesOfRoundSet("m", 3, tier, word);
    EXPECT_EQ(back.size(), comesBack ? 1U : 0U) << EnumName(tier) << " " << word;
    EXPECT_FALSE(DuelPaidMoves::HasUnsettled());
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
