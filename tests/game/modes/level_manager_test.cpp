#include "game/language/language_events.h"
#include "game/modes/level_test.h"
#include "game/progress/player_level_info_repository.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;

class LevelManagerTest : public LevelTest {
 protected:
  static PlayerLevelInfo Stored() { return PlayerLevelInfoRepository::Load(CurrentLanguage()); }
};

TEST_F(LevelManagerTest, AMarathonRoundPlaysForTheStreakAndCountsItsEnd) {
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 4, .CurrentMarathonPlayed = 6, .BestMarathonStreak = 4},
                                  LanguageType::English);
  Restart();
  Play(GameMode::Marathon);
  EXPECT_EQ(Answer(), u"STORM");
  EXPECT_EQ(Level().CurrentLevel, 4);
  Guess(u"STORM");
  EXPECT_EQ(Stored(), (PlayerLevelInfo{1, 5, 7, 5}));
}

TEST_F(LevelManagerTest, AKeptStreakComesBackOnceAndEndsWithTheVisit) {
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 3, .BestMarathonStreak = 3}, LanguageType::English);
  Restart();
  Play(GameMode::Marathon);
  levels->ResetStreakAndKeepStreakTemp();
  EXPECT_EQ(Stored().CurrentMarathonStreak, 0);
  levels->RestoreMarathonStreakTemp();
  levels->RestoreMarathonStreakTemp();
  EXPECT_EQ(Stored().CurrentMarathonStreak, 3);

  levels->ResetStreakAndKeepStreakTemp();
  LeaveForMenu();
  EXPECT_EQ(levels->KeptMarathonStreak(), -1) << "a later visit must not bring the lost streak back";
  Play(GameMode::Marathon);
  levels->RestoreMarathonStreakTemp();
  EXPECT_EQ(Stored().CurrentMarathonStreak, 0);
}

TEST_F(LevelManagerTest, ARestoredStreakIsWhatTheRunningRoundPlaysFor) {
  Play(GameMode::Marathon);
  EXPECT_EQ(Level().CurrentLevel, 0);
  levels->RestoreStreakHistory(7);
  EXPECT_EQ(Level().CurrentLevel, 7);
  EXPECT_EQ(Stored().CurrentMarathonStreak, 7);
  EXPECT_EQ(Stored().BestMarathonStreak, 7);
}

TEST_F(LevelManagerTest, AModeThatIsNotBuiltSendsThePlayerBack) {
  Play(GameMode::Duel);
  EXPECT_EQ(levelsOver, 1);
  EXPECT_EQ(CountLogged("no Duel mode template"), 1);
  Play(GameMode::None);
  EXPECT_EQ(levelsOver, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
