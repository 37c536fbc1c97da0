/*
 * Checks how leaderboard types split into category and scope, how a snapshot reads ranks from a
 * model, and which swap steps come out of two snapshots. The step tests hand BuildSwapSteps a
 * before and an after snapshot by pointer and look at the one-place moves it returns, each naming
 * the row crossed. A smaller rank is a better place, so a climb counts down.
 */
#include "social/leaderboards/rank/rank_snapshot.h"

#include <gtest/gtest.h>

#include "social/leaderboards/boards/leaderboard_type.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

using Step = LeaderboardRankSwapStep;

// The player's own rank comes first and the other rows follow. The id defaults to "me", so two
// snapshots belong to one player unless a test names another.
LeaderboardRankSnapshot Snapshot(int own, std::vector<LeaderboardRankSnapshotEntry> entries, std::string id = "me") {
  return {std::move(id), own, entries};
}

TEST(LeaderboardSelectionTest, KindsSplitIntoCategoriesAndScopes) {
  using enum LeaderboardType;
  EXPECT_EQ(LeaderboardSelection::Category(Relative), LeaderboardCategory::Marathon);
  EXPECT_EQ(LeaderboardSelection::Category(WeeklyFriends), LeaderboardCategory::Weekly);
  // 14 is one past the last kind; it throws instead of falling back to some category.
  EXPECT_THROW(LeaderboardSelection::Category(static_cast<LeaderboardType>(14)), std::out_of_range);
  EXPECT_EQ(LeaderboardSelection::For(LeaderboardCategory::Weekly, true), Weekly);
  EXPECT_EQ(LeaderboardSelection::For(LeaderboardCategory::Marathon, LeaderboardScope::Relative), Relative);
  EXPECT_EQ(LeaderboardSelection::For(LeaderboardCategory::Marathon, LeaderboardScope::Friends), MarathonFriends);
  EXPECT_EQ(LeaderboardSelection::For(LeaderboardCategory::OverallXp, LeaderboardScope::Friends), OverallXpFriends);
  EXPECT_EQ(LeaderboardSelection::Scope(Weekly), LeaderboardScope::Global);
  EXPECT_EQ(LeaderboardSelection::Scope(JourneyLevelRelative), LeaderboardScope::Relative);
  EXPECT_EQ(LeaderboardSelection::Scope(JourneyLevelFriends), LeaderboardScope::Friends);
  // Each kind from 0 to 13 has to survive the round trip, so no two kinds may share the same
  // category and scope.
  for (int kind = 0; kind <= 13; ++kind) {
    const auto type = static_cast<LeaderboardType>(kind);
    EXPECT_EQ(LeaderboardSelection::For(LeaderboardSelection::Category(type), LeaderboardSelection::Scope(type)), type);
  }
}

TEST(RankSwapStepsTest, AClimbPassesTheRowsThatHeldThePlacesEntered) {
  // From 7 to 4 takes three steps: past A, who held 6, then past B at 5 and C at 4. Each crossed
  // row moves the other way, into the place the player leaves.
  const auto before = Snapshot(7, {{"A", 6}, {"B", 5}, {"C", 4}});
  const auto after = Snapshot(4, {{"A", 7}, {"B", 6}, {"C", 5}});
  EXPECT_EQ(LeaderboardRankChangeLogic::BuildSwapSteps(&before, &after),
            (std::vector<Step>{{"me", 7, 6, "A", 6, 7}, {"me", 6, 5, "B", 5, 6}, {"me", 5, 4, "C", 4, 5}}));

  // On a drop the ranks count up: from 3 to 5 the player first crosses D, who held 4, and ends at
  // 5.
  const auto top = Snapshot(3, {{"D", 4}, {"E", 5}});
  const auto drop = Snapshot(5, {{"D", 3}, {"E", 4}});
  const auto steps = LeaderboardRankChangeLogic::BuildSwapSteps(&top, &drop);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].CrossedPlayerId, "D");
  EXPECT_EQ(steps[1].PlayerNextRank, 5);
}

TEST(RankSwapStepsTest, NoStepsWithoutTwoRanksOfOnePlayer) {
  const auto ranked = Snapshot(3, {});
  const auto unranked = Snapshot(0, {});
  const auto other = Snapshot(5, {}, "them");
  // In order: no rank before, no rank after, an unchanged rank, and two different players. Rank 0
  // stands for unranked.
  for (const auto& [previous, current] : {std::pair{&unranked, &ranked}, std::pair{&ranked, &unranked},
                                          std::pair{&ranked, &ranked}, std::pair{&other, &ranked}}) {
    EXPECT_TRUE(LeaderboardRankChangeLogic::BuildSwapSteps(previous, current).empty());
  }
  EXPECT_TRUE(LeaderboardRankChangeLogic::BuildSwapSteps(nullptr, &ranked).empty());
}

TEST(RankSwapStepsTest, UnknownPlacesFallBackToTheNewHolderOfTheOldPlace) {
  // The old board knew only the top; the player came from far below.
  const auto before = Snapshot(9, {{"A", 1}});
  // Nobody is listed at 8 or 7 before. The step from 9 to 8 therefore names X, who now holds 9,
  // and the step from 8 to 7 names Y, who now holds 8.
  const auto after = Snapshot(7, {{"X", 9}, {"Y", 8}});
  const auto steps = LeaderboardRankChangeLogic::BuildSwapSteps(&before, &after);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].CrossedPlayerId, "X");
  EXPECT_EQ(steps[0].CrossedPlayerCurrentRank, 9);
  EXPECT_EQ(steps[1].CrossedPlayerId, "Y");
  // A row already passed is not passed again.
  const auto third = Snapshot(3, {{"a", 2}});
  // The second step goes from 2 to 1. Nobody is listed at 1 before or at 2 after, so its crossed
  // id stays empty.
  const auto first = Snapshot(1, {{"a", 3}});
  const auto again = LeaderboardRankChangeLogic::BuildSwapSteps(&third, &first);
  EXPECT_EQ(again[1].CrossedPlayerId, "");
}

TEST(RankSwapStepsTest, AHugeMoveKeepsOnlyTheStepsNearestTheNewRank) {
  const auto before = Snapshot(2'000'000'000, {});
  const auto after = Snapshot(1, {});
  const auto steps = LeaderboardRankChangeLogic::BuildSwapSteps(&before, &after);
  // The list is capped at 1000 steps, and the far end is dropped: the first step kept starts at
  // 1001 and the last one reaches 1.
  ASSERT_EQ(steps.size(), 1000u);
  EXPECT_EQ(steps.front().PlayerPreviousRank, 1001);
  EXPECT_EQ(steps.back().PlayerNextRank, 1);
}

TEST(RankSnapshotTest, TheListedRankWinsOverTheOwnRowAndTheFirstHolderKeepsARank) {
  LeaderboardModel model;
  model.players.push_back({});
  model.players.back().playerId = "x";
  model.players.back().rank = 2;
  model.players.push_back({});
  model.players.back().playerId = "me";
  model.players.back().rank = 3;
  model.players.push_back({});
  model.players.back().playerId = "y";
  model.players.back().rank = 2;
  model.player.emplace();
  model.player->playerId = "me";
  // This 9 disagrees with the listed 3, and it does not raise HighestRank below either.
  model.player->rank = 9;
  const auto snapshot = LeaderboardRankSnapshot::FromModel(&model);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->PlayerRank(), 3);
  std::string holder;
  ASSERT_TRUE(snapshot->TryGetPlayerIdAtRank(2, holder));
  EXPECT_EQ(holder, "x");
  int rank = 0;
  // y lost rank 2 to x, who is listed first, but its own rank can still be looked up.
  EXPECT_TRUE(snapshot->TryGetRank("y", rank));
  EXPECT_EQ(rank, 2);
  // Ids are compared with case.
  EXPECT_FALSE(snapshot->TryGetRank("Y", rank));
  EXPECT_EQ(snapshot->HighestRank(), 3);
  EXPECT_FALSE(LeaderboardRankSnapshot::FromModel(nullptr));
}

}  // namespace
}  // namespace Brackenhold::Social::Leaderboards
