/*
 * Checks the figures of the statistics block, first as plain functions on made-up games and then
 * as the built display. Show stores four games, builds the block and lets its entrance run, so
 * whatever decides between open and locked must be set before it. The plotter tests need no games:
 * they follow values through its window, its range and its points.
 */
#include "game/board/stats/stats_display.h"

#include "engine/ui/picture.h"
#include "game/board/stats/plotter.h"
#include "game/records/content_events.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using namespace Game::Board;

// Only the number of guesses and the result matter here. The guesses are copies of one word, so
// even a win does not end on the answer.
GameRecord Game(int guesses, Result result = Result::Win) {
  return {.word = u"SALT",
          .guesses = std::vector<std::u16string>(static_cast<std::size_t>(guesses), u"STAR"),
          .result = result};
}

TEST(StatsDisplayTest, WinsAreCountedByGuessesAndTheLastBarTakesLongerWins) {
  StatsSaveDataModel stats;
  EXPECT_EQ(StatsDisplay::WinsByGuessCount(stats, 6), std::vector(6, 0));
  for (const GameRecord& game : {Game(2), Game(2), Game(3), Game(6), Game(7), Game(4, Result::Lose), Game(1)}) {
    stats.GameRecords.push_back(game);
  }
  // The first bar stands for one guess. The wins with 6 and 7 guesses share the last bar, and the
  // lost game with 4 is left out.
  EXPECT_EQ(StatsDisplay::WinsByGuessCount(stats, 6), (std::vector{1, 2, 1, 0, 0, 2}));
}

TEST(PlotterTest, KeepsAWindowOfValuesAndWidensAFlatRange) {
  Plotter plotter;
  EXPECT_EQ(plotter.GetLatestValue(), 0);
  EXPECT_EQ(plotter.GetAverageValue(), 0);
  // These are 101 values for a window of 100, so the 0 falls out. The average of 1 to 100 is 50.5.
  for (int value = 0; value <= 100; ++value) plotter.AddValue(static_cast<float>(value));
  EXPECT_EQ(plotter.Values().size(), 100u);
  EXPECT_EQ(plotter.Values().front(), 1);
  EXPECT_EQ(plotter.GetLatestValue(), 100);
  EXPECT_FLOAT_EQ(plotter.GetAverageValue(), 50.5f);
  EXPECT_EQ(plotter.PlotRange(), std::pair(1.0f, 100.0f));
  plotter.Clear();
  plotter.AddValue(3);
  plotter.AddValue(3);
  // Two equal values would give a range without height, so it grows by half a unit each way, from
  // 3 to 2.5 and 3.5.
  EXPECT_EQ(plotter.PlotRange(), std::pair(2.5f, 3.5f));
  plotter.autoScale = false;
  EXPECT_EQ(plotter.PlotRange(), std::pair(0.0f, 1.0f));
}

class StatsBlockTest : public ScreenTest {
 protected:
  StatsDisplay& Show() {
    StatsSaveDataModel stats;
    for (const GameRecord& game : {Game(2), Game(2), Game(3), Game(5, Result::Lose)}) stats.GameRecords.push_back(game);
    statsVariable->SetValue(stats);
    StatsDisplay& display = BuildStatsDisplay(Stage());
    RunFor(1.5);
    return display;
  }
  static bool Shown(std::string_view name) { return Named("StatsDisplay").Find(name)->IsActiveSelf(); }
  static float BarHeight(int guesses) { return Named("Bar" + std::to_string(guesses)).Find("Body")->Size().y; }
};

TEST_F(StatsBlockTest, AnOpenBlockShowsTheFiguresAndTheTallestBarForTheCommonestCount) {
  unlockedContentVariable->SetValue({.UnlockedContentName = {ContentName::Statistics}});
  Show();
  EXPECT_FALSE(Shown("Shade"));
  // Three of four games are won, which makes 75%. The wins took 2, 2 and 3 guesses, on average 7 /
  // 3 = 2.33; the loss with 5 does not enter it.
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"3", "75%", "2.33"}));
  EXPECT_GT(BarHeight(2), BarHeight(3));
  EXPECT_FLOAT_EQ(BarHeight(1), 20) << "an empty bar keeps its least height";
  EXPECT_FLOAT_EQ(BarHeight(5), 20) << "a loss counts nowhere";
}

TEST_F(StatsBlockTest, ALockedBlockNamesItsLevelAndOpensWithTheLockFallingAway) {
  Show();
  EXPECT_TRUE(Shown("Shade"));
  EXPECT_FALSE(Shown("Content"));
  EXPECT_THAT(Texts(), testing::Contains(testing::HasSubstr("level 3")));

  // The name goes in as being unlocked, not as open already, so that the event plays the opening.
  unlockedContentVariable->SetValue({.UnlockingContentName = {ContentName::Statistics}});
  unlockedContentGameEvent->Raise(&*unlockedContentVariable);
  RunFor(1.6);
  EXPECT_TRUE(Shown("Content")) << "shown once the lock has shaken";
  RunFor(1);
  EXPECT_FALSE(Shown("Shade"));
  EXPECT_TRUE(unlockedContentVariable->Value().IsUnlocked(ContentName::Statistics));
}

TEST_F(StatsBlockTest, APlotterPlotsItsWindowAcrossItsSizeFromItsNodeAndNothingForOneValue) {
  Node& node = Stage().AddChild("Plot").SetWorldPosition({10, 20});
  auto& plotter = node.Add<Plotter>();
  plotter.plotOffset = {1, 2};
  plotter.plotSize = {4, 2};
  plotter.AddValue(5);
  // One value has no second point to draw a line to.
  EXPECT_TRUE(plotter.PlotPoints().empty());
  plotter.AddValue(7);
  plotter.AddValue(9);
  // The node at (10, 20) and the offset (1, 2) put the first point at (11, 22). Three points over
  // a width of 4 stand 2 apart, and the values 5, 7 and 9 rise by 0, 1 and 2 over a height of 2.
  EXPECT_EQ(plotter.PlotPoints(), (std::vector<Vec2>{{11, 22}, {13, 23}, {15, 24}}));
}

}  // namespace
}  // namespace Brackenhold::Testing
