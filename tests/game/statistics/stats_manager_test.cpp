/*
 * Raises the events of play at a ResourceManager and a StatsManager set up in a small scene, then
 * reads the result from statsVariable. Finished games, resource gains and ability uses are queued
 * and written together within a second, so tests run the engine that long before they look.
 * Offers, pauses and the withdrawal of a record show at once.
 */
#include "game/statistics/stats_manager.h"

#include "engine/scene/lifecycle.h"
#include "engine/storage/prefs.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_manager.h"
#include "game/statistics/stats_events.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using testing::ElementsAre;

class StatsManagerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    Root().AddChild("Resources").Add<ResourceManager>();
    Root().AddChild("Statistics").Add<StatsManager>();
    statsVariable->onValueSet.RegisterListener({this, [this](const StatsSaveDataModel&) { ++writes; }});
    RunFrames();
    // Whatever starting up has written is not counted, so that each test begins from zero.
    writes = 0;
  }

  static const StatsSaveDataModel& Stats() { return statsVariable->Value(); }

  // The guesses are all the same wrong word, even for a win: the given result decides, not the
  // words.
  static void Finish(Result result, int guesses = 3) {
    onSubmitNewRecord->Raise({.mode = Modes::Marathon,
                              .word = u"PLATE",
                              .guesses = std::vector<std::u16string>(guesses, u"CLOUD"),
                              .result = result});
  }

  int writes = 0;
  std::vector<std::string> seen;
};

TEST_F(StatsManagerTest, TheChangesAtTheEndOfALevelAreWrittenOnceAndTheLevelIsTimed) {
  onLevelStartGameEvent->Raise();
  RunFor(42);
  Finish(Result::Win);
  addResourceGameEvent->Raise({.type = ResourceType::Coin, .amount = 13});
  Board::onAbilityUsed->Raise(ResourceType::Hint);
  // Half a second is too short for the queue and a whole one is enough. The three changes above
  // then share a single write.
  RunFor(0.5);
  EXPECT_EQ(writes, 0);
  RunFor(0.5);
  EXPECT_EQ(writes, 1);

  const StatsSaveDataModel& stats = Stats();
  ASSERT_EQ(stats.GameRecords.size(), 1);
  EXPECT_NEAR(stats.GameRecords[0].solveTimeSeconds, 42, 0.1);
  EXPECT_GT(stats.GameRecords[0].completedAtUtcTicks, 0);
  // The snapshot has to hold the balance after the 13 coins, although they arrive after the
  // record.
  EXPECT_EQ(stats.resourceSnapshot.currentCoinBalance, VariableOf(ResourceType::Coin).Value().currentValue);
  EXPECT_EQ(stats.abilityUsageProfile.TotalUsageCount(), 1);
  EXPECT_EQ(stats.gameplayProfile.totalWins, 1);

  // A level is timed once; the next record without a start of its own is not.
  Finish(Result::Lose);
  RunFor(1);
  EXPECT_EQ(Stats().GameRecords[1].solveTimeSeconds, 0);
}

TEST_F(StatsManagerTest, AnImmediateChangeWritesTheQueuedOnesFirst) {
  statsVariable->onValueSet.RegisterListener({this, [this](const StatsSaveDataModel& stats) {
                                                seen.push_back(fmt::format("{} games {} offers",
                                                                           stats.GameRecords.size(),
                                                                           stats.offerState.offerPurchaseCount));
                                              }});
  Finish(Result::Win);
  offerStateChangedGameEvent->Raise({.eventType = OfferLifecycleEventType::Purchased, .offerTier = "Starter"});
  // The order matters: the game queued earlier is seen first, without the offer, and then both.
  // One write with both, or the offer first, would fail.
  EXPECT_THAT(seen, ElementsAre("1 games 0 offers", "1 games 1 offers"));
  RunFor(1);
  // The queue was emptied by the offer's write, so no third one follows when the delay runs out.
  EXPECT_EQ(seen.size(), 2);
}

TEST_F(StatsManagerTest, ExtraGuessesWithdrawTheLossAndTheStreaksSurvive) {
  // The streak of 4 is told by this event. Counted from the single win below it would be 1, and
  // the loss would have ended it.
  playerLevelInfoGameEvent->Raise({.CurrentJourneyLevel = 7, .CurrentMarathonStreak = 4, .BestMarathonStreak = 4});
  Finish(Result::Win);
  Finish(Result::Lose, 6);
  // The loss is already written when it is withdrawn, so taking it back has to correct the totals
  // as well as the list.
  RunFor(1);
  onRemoveLastRecord->Raise();
  const StatsSaveDataModel& stats = Stats();
  EXPECT_EQ(stats.GameRecords.size(), 1);
  EXPECT_EQ(stats.gameplayProfile.totalLosses, 0);
  EXPECT_EQ(stats.gameplayProfile.currentStreak, 4);
  EXPECT_EQ(stats.bestStreak, 4);
  EXPECT_EQ(stats.journeyCurrentLevel, 7);
}

TEST_F(StatsManagerTest, PausingEndsTheSessionOnceAndResumingStartsAnother) {
  const int started = Stats().engagementProfile.totalSessionCount;
  RunFor(30);
  Lifecycle::SetPaused(true);
  // A repeated pause must not complete the same session again or add its 30 seconds twice.
  Lifecycle::SetPaused(true);
  EXPECT_EQ(Stats().engagementProfile.completedSessionCount, 1);
  EXPECT_NEAR(Stats().engagementProfile.totalSessionDurationSeconds, 30, 0.1);
  Lifecycle::SetPaused(false);
  EXPECT_EQ(Stats().engagementProfile.totalSessionCount, started + 1);
}

TEST_F(StatsManagerTest, IdleFramesWriteNothing) {
  const std::uint64_t revision = Prefs::Revision("Stats_Data");
  RunFor(10);
  EXPECT_EQ(writes, 0);
  // The revision also catches a save that is rewritten without the variable being set.
  EXPECT_EQ(Prefs::Revision("Stats_Data"), revision);
}

TEST_F(StatsManagerTest, AGameCountThatDisagreesWithTheRecordsIsRebuiltFromThem) {
  Finish(Result::Win);
  Finish(Result::Win);
  // Lets the queued write go out first, so that it cannot land on top of the text set below.
  RunFor(1);
  Prefs::SetString("Stats_Data", R"({"GameRecords":[{"mode":1,"word":"PLATE","guesses":["A","B"],"result":0},
                                                     {"mode":0,"word":"CLOUD","guesses":["A"],"result":1}],
                                     "bestStreak":3,"gameplayProfile":{"totalGamesPlayed":10,"totalWins":10}})");
  Restart();
  const StatsSaveDataModel& stats = Stats();
  // The save claims 10 games and 10 wins but holds two records with different results, so the
  // totals become 2 and 1, a win rate of 50 percent. The best streak cannot be found from two
  // records and is taken from the saved 3.
  EXPECT_EQ(stats.gameplayProfile.totalGamesPlayed, 2);
  EXPECT_EQ(stats.gameplayProfile.totalWins, 1);
  EXPECT_EQ(stats.gameplayProfile.bestStreak, 3);
  EXPECT_EQ(stats.WinRate(), 50);
}

TEST_F(StatsManagerTest, UnreadableStatisticsAreSetAsideAndCountAfresh) {
  Prefs::SetString("Stats_Data", "{garbage");
  Restart();
  // One game after the reset must be counted as the first, and saving it must leave the copy of
  // the old text alone.
  Finish(Result::Win);
  RunFor(1);
  EXPECT_EQ(Stats().GameRecords.size(), 1U);
  EXPECT_EQ(Prefs::GetString("Stats_Data.Unreadable"), "{garbage");
  EXPECT_EQ(CountLogged("the text is kept under Stats_Data.Unreadable"), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
