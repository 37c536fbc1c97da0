/*
 * Builds the rank and score widgets under the fixture's root node and checks, after each setter
 * call, which child nodes are active and what their labels show. One widget serves a whole test,
 * so each later call also has to undo what the earlier one switched on.
 */
#include <gtest/gtest.h>

#include "engine/localization/localization.h"
#include "social/leaderboards/widgets/leaderboard_rank.h"
#include "social/leaderboards/widgets/leaderboard_score.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Leaderboards;

using LeaderboardWidgetsTest = EngineTest;

TEST_F(LeaderboardWidgetsTest, TheRankShowsAMedalForTheTopThreeAndANumberOtherwise) {
  LeaderboardRank& rank = BuildLeaderboardRank(Root(), 100);
  Node& medal = *Root().Find("Rank/Medal");
  Label& number = *Root().Find("Rank/Number/RankText")->Get<Label>();
  rank.SetRank(4);
  EXPECT_EQ(number.Text(), "4");
  EXPECT_FALSE(medal.IsActiveSelf());
  // Zero is shown as a dash, not as the digit.
  rank.SetRank(0);
  EXPECT_EQ(number.Text(), "-");
  rank.SetRank(2);
  EXPECT_TRUE(medal.IsActiveSelf());
  EXPECT_FALSE(Root().Find("Rank/Number")->IsActiveSelf());
  EXPECT_EQ(medal.Get<Picture>()->GetSprite(), rank.FindSprite(2));
  EXPECT_NE(rank.FindSprite(2), rank.FindSprite(1));
  // A rank without a medal, such as 7, gets the sprite of rank 1.
  EXPECT_EQ(rank.FindSprite(7), rank.FindSprite(1));
}

TEST_F(LeaderboardWidgetsTest, TheScoreFollowsTheBoardsCategory) {
  LeaderboardScore& score = BuildLeaderboardScore(Root());
  Node& number = *Root().Find("Score/Number");
  Node& words = *Root().Find("Score/Words");
  score.SetScore(12, LeaderboardType::MarathonFriends);
  EXPECT_TRUE(number.IsActiveSelf());
  EXPECT_FALSE(words.IsActiveSelf());
  EXPECT_EQ(number.Find("ScoreText")->Get<Label>()->Text(), "12");

  score.SetScore(7, LeaderboardType::JourneyLevelFriends);
  EXPECT_FALSE(number.IsActiveSelf());
  EXPECT_TRUE(words.IsActiveSelf());
  // The reference is taken once and read again after the next SetScore, so the widget has to
  // change the term on this same label.
  const auto& text = *words.GetInChildren<LocalizedLabel>(Search::IncludeInactive);
  EXPECT_EQ(text.Term(), "Profile/Statics/Level");
  EXPECT_EQ(Root().Find("Score")->Get<RowLayout>()->IsReversed(), false);
  score.SetScore(3, LeaderboardType::DailyChallengeGlobal);
  EXPECT_EQ(text.Term(), "Day");
  EXPECT_TRUE(Root().Find("Score")->Get<RowLayout>()->IsReversed());
}

}  // namespace
}  // namespace Brackenhold::Testing
