#include "duels/core/duel_session.h"
#include "fake_duel_service.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;

TEST(DuelPaidMovesTest, APaymentIsKeptUnderItsPendingMoveAndTakenOnce) {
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

}  // namespace
}  // namespace Brackenhold::Testing
