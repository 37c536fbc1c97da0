// The prize of a won level that its win view had not granted yet when the game ended.
#include "game/resources/pending_win_prize.h"

#include <limits>

#include "engine/storage/prefs.h"
#include "game/resources/economy_test.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;

struct Owing {
  const char* name;
  /// Coins and XP of each won level, in order.
  std::vector<std::pair<int, int>> wins;
  /// What the view granted before the game ended.
  int grantedCoins;
  int grantedXp;
  int paidCoins;
  int paidXp;
};

/// Each run starts as the game does, which is when an owed prize is paid.
class WinPrizeTest : public EconomyTest {
 protected:
  void OnRunStarted() override {
    EconomyTest::OnRunStarted();
    RunFrames();
  }
};

class PendingWinPrizeTest : public WinPrizeTest, public testing::WithParamInterface<Owing> {};
class DamagedWinPrizeTest : public WinPrizeTest {};

TEST_P(PendingWinPrizeTest, WhatTheViewDidNotGrantIsPaidOnceAtTheNextStart) {
  const Owing& row = GetParam();
  for (const auto& [coins, xp] : row.wins) PendingWinPrize::Owe(coins, xp, "JourneyWinView");
  if (row.grantedCoins) PendingWinPrize::Settle(ResourceType::Coin, row.grantedCoins);
  if (row.grantedXp) PendingWinPrize::Settle(ResourceType::XP, row.grantedXp);
  const int coins = Balance(Type::Coin);
  const int xp = Balance(Type::XP);

  Restart();
  EXPECT_EQ(Balance(Type::Coin), coins + row.paidCoins);
  EXPECT_EQ(Balance(Type::XP), xp + row.paidXp);
  EXPECT_FALSE(Prefs::HasKey(PendingWinPrize::Key));

  Restart();
  EXPECT_EQ(Balance(Type::Coin), coins + row.paidCoins) << "paid twice";
  EXPECT_EQ(Balance(Type::XP), xp + row.paidXp);
}

INSTANTIATE_TEST_SUITE_P(Owed, PendingWinPrizeTest,
                         testing::Values(Owing{"NothingGranted", {{10, 4}}, 0, 0, 10, 4},
                                         Owing{"XpGrantedCoinsNot", {{10, 4}}, 0, 4, 10, 0},
                                         Owing{"TwoWinsBeforeAnyView", {{10, 4}, {12, 5}}, 10, 4, 12, 5},
                                         // A multiplied prize settles more than the plain one that was owed.
                                         Owing{"MultipliedPrizeGranted", {{10, 4}}, 30, 4, 0, 0},
                                         Owing{"NothingOwed", {}, 0, 0, 0, 0},
                                         // Served prizes may stand at the top of the range: the sum stops there, up
                                         // to the largest balance from the first start's 500.
                                         Owing{"TwoWinsAtTheTopOfTheRange",
                                               {{std::numeric_limits<int>::max(), 4}, {12, 5}},
                                               0,
                                               0,
                                               std::numeric_limits<int>::max() - 500,
                                               9}),
                         RowName{});

TEST_F(DamagedWinPrizeTest, ADamagedOwedPrizeIsDroppedRatherThanPaid) {
  const int coins = Balance(Type::Coin);
  for (const char* damaged : {"{garbage", R"({"coins":"many"})", "null"}) {
    SCOPED_TRACE(damaged);
    Prefs::SetString(std::string(PendingWinPrize::Key), damaged);
    Restart();
    EXPECT_EQ(Balance(Type::Coin), coins);
    EXPECT_FALSE(Prefs::HasKey(PendingWinPrize::Key));
  }
  // A record damaged later still lets the next win owe its own prize.
  Prefs::SetString(std::string(PendingWinPrize::Key), "{garbage");
  PendingWinPrize::Owe(10, 0, "MarathonWinView");
  Restart();
  EXPECT_EQ(Balance(Type::Coin), coins + 10);
}

}  // namespace
}  // namespace Brackenhold::Testing
