/*
 * Checks what the level manager does around a mode: it builds the mode, hands it a level, keeps
 * the marathon streak and clears up when the level is over. The marathon tests store a progress
 * record, restart so that the new run loads it, and compare the record afterwards. The duel tests
 * put a recording mode in place of the real one, so they can read the level it was handed.
 */
#include "duels/core/duel_session.h"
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
  // In a marathon CurrentLevel carries the streak being played for, not a place in a word list.
  EXPECT_EQ(Level().CurrentLevel, 4);
  Guess(u"STORM");
  // The win takes the streak from 4 to 5 and the rounds played from 6 to 7. The best streak
  // follows to 5, and the journey level stays at 1.
  EXPECT_EQ(Stored(), (PlayerLevelInfo{1, 5, 7, 5}));
}

TEST_F(LevelManagerTest, AKeptStreakComesBackOnceAndEndsWithTheVisit) {
  PlayerLevelInfoRepository::Save({.CurrentMarathonStreak = 3, .BestMarathonStreak = 3}, LanguageType::English);
  Restart();
  Play(GameMode::Marathon);
  levels->ResetStreakAndKeepStreakTemp();
  EXPECT_EQ(Stored().CurrentMarathonStreak, 0);
  levels->RestoreMarathonStreakTemp();
  // The first call uses up the kept value, so the second must neither add to the streak nor clear
  // it.
  levels->RestoreMarathonStreakTemp();
  EXPECT_EQ(Stored().CurrentMarathonStreak, 3);

  levels->ResetStreakAndKeepStreakTemp();
  LeaveForMenu();
  // Here -1 means that nothing is kept. Zero could not say so, since it is also a streak.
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
  // The fixture leaves duelModeTemplate null unless a test sets it, so there is nothing to build.
  Play(GameMode::Duel);
  EXPECT_EQ(levelsOver, 1);
  EXPECT_EQ(CountLogged("no Duel mode template"), 1);
  Play(GameMode::None);
  // Still 1: GameMode::None does not raise a second level over.
  EXPECT_EQ(levelsOver, 1);
}

/// Remembers the level it was handed, and leaves when told.
class RecordingDuelMode final : public Component, public IGameMode {
 public:
  // Static, so that the list outlives the mode, which goes away with its level. It also outlives a
  // test, which is why the fixture clears it.
  static inline std::vector<LoadLevelDataModel> started;

  void InitializeLevel(LoadLevelDataModel level) override { started.push_back(std::move(level)); }
  void WinLevel() override {}
  void LoseLevel() override {}
  void RestartLevel() override {}
  std::u16string GetCurrentWord() const override { return {}; }
  bool CheckGuess(const GuessFeedback&) const override { return false; }
  int CalculateScore(bool, int, int) const override { return 0; }
  int CalculatePrize(bool, int, int) const override { return 0; }
  int CalculateXpPrize(bool, int, int) const override { return 0; }
  void SubscribeToEvents() override {}
  void UnsubscribeToEvents() override {}
  Node& currentSceneObject() const override { return GetNode(); }
  std::string SaveKey() const override { return "Duel_Key"; }
  LevelSaveDataModel GetLevelSaveDataModel() const override { return {}; }
  void SaveLevelSaveDataModel(const LevelSaveDataModel&) override {}
  void SubmitNewRecord(Result) override {}
};

IGameMode& BuildRecordingDuelMode(Node& parent) { return parent.AddChild("Mode").Add<RecordingDuelMode>(); }

class DuelLevelTest : public LevelManagerTest {
 protected:
  DuelLevelTest() {
    // Set in the constructor because OnRunStarted copies the template into the level manager's
    // settings.
    duelModeTemplate = &BuildRecordingDuelMode;
    RecordingDuelMode::started.clear();
  }
};

TEST_F(DuelLevelTest, ADuelRoundStartsWithHiddenLettersOfTheSessionMatchAndLeavesForTheMenu) {
  Duels::Core::DuelMatch match{.Id = "m1", .Round = 3, .WordLength = 4, .MaxGuesses = 7};
  Duels::Core::DuelSession::Begin(match, Duels::Core::DuelRoundMode::Guess);
  Play(GameMode::Duel);
  ASSERT_EQ(RecordingDuelMode::started.size(), 1u);
  const LoadLevelDataModel& level = RecordingDuelMode::started.back();
  // One question mark for each of the match's four letters; the round plays without knowing the
  // word.
  EXPECT_EQ(level.CurrentWord, u"????");
  EXPECT_EQ(level.WordLength, 4);
  EXPECT_EQ(level.MaxAttempts, 7);
  EXPECT_EQ(level.CurrentLevel, 3);
  Node* mode = levels->GetNode().Find("Duel m1");
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(levels->IsPlaying());

  int gameOvers = 0;
  gameOverGameEvent->RegisterListener({this, [&gameOvers] { ++gameOvers; }});
  // The frames that follow remove the mode's node, so `mode` must not be used after them.
  mode->Get<RecordingDuelMode>()->onGameOver.Raise();
  RunFrames();
  EXPECT_FALSE(levels->IsPlaying());
  EXPECT_EQ(gameOvers, 1);
  EXPECT_EQ(levelsOver, 1);
  EXPECT_EQ(levels->GetNode().Find("Duel m1"), nullptr);

  // Without a session the round still has the ruleset's shape, and the mode itself sends the player back.
  Duels::Core::DuelSession::End();
  Play(GameMode::Duel);
  ASSERT_EQ(RecordingDuelMode::started.size(), 2u);
  EXPECT_EQ(RecordingDuelMode::started.back().CurrentWord, u"?????");
  EXPECT_EQ(RecordingDuelMode::started.back().MaxAttempts, 6);
  EXPECT_EQ(RecordingDuelMode::started.back().CurrentLevel, 1);
  // The node is named "Duel " plus the match id. With no session the id is empty and the trailing
  // space remains.
  EXPECT_NE(levels->GetNode().Find("Duel "), nullptr);
}

}  // namespace
}  // namespace Brackenhold::Testing
