/*
 * Checks which scene is active after a level is started, left or refused. The fixture registers a
 * menu scene and a main scene, and the main scene's builder adds a GameManager wired to the level
 * manager, which lives outside both scenes. A test opens the board, plays through the board's
 * events and then runs frames so that a requested scene change can happen.
 */
#include "game/menu/game_manager.h"

#include "engine/scene/scenes.h"
#include "foundation/scene_names.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/journey_mode.h"
#include "game/modes/level_saves.h"
#include "game/modes/level_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using Ui::LurbinPanelIds;

/// The board scene holds the game manager, as the real one does.
class GameManagerTest : public LevelTest {
 protected:
  void OnRunStarted() override {
    LevelTest::OnRunStarted();
    Scenes::Register(SceneNames::kMenu, [] {});
    Scenes::Register(SceneNames::kMain,
                     {this, [this](Node& root) { root.AddChild("Game").Add<GameManager>({*levels}); }});
  }

  void OpenBoard(GameMode mode = GameMode::Journey) {
    gameModeVariable->SetValue(mode);
    Scenes::Load(SceneNames::kMain);
    RunFrames(2);
  }
  static std::string Scene() { return Scenes::Active().name; }
};

TEST_F(GameManagerTest, TheBoardSceneStartsOneLevelBehindAShortSplash) {
  OpenBoard();
  EXPECT_TRUE(levels->IsPlaying());
  EXPECT_EQ(Answer(), u"CLOUD");
  EXPECT_TRUE(WasShown(LurbinPanelIds::SPLASHSCREENVIEW));
}

TEST_F(GameManagerTest, BackToTheMenuKeepsTheLevelSaved) {
  OpenBoard();
  Guess(u"PLATE");
  onPlayerBackToMenu->Raise();
  RunFrames(2);
  EXPECT_EQ(Scene(), SceneNames::kMenu);
  EXPECT_FALSE(levels->IsPlaying());
  EXPECT_EQ(LevelSaves::Read(JourneyMode::kSaveKey).guesses.size(), 1U);

  OpenBoard();
  Guess(u"CLOUD");
  // The win view comes 3 s after the winning guess; before that, Shown would return null here.
  RunFor(3.1);
  Shown<Board::JourneyWinViewData>(LurbinPanelIds::JOURNEYWINVIEW)->onBackToMenu();
  RunFrames(2);
  EXPECT_EQ(Scene(), SceneNames::kMenu);
  // Two visits, one count: leaving through pause adds none, leaving from the win view adds one.
  EXPECT_EQ(levelsOver, 1);
}

TEST_F(GameManagerTest, AModeThatCannotBePlayedReturnsToTheMenu) {
  OpenBoard(GameMode::Duel);
  RunFrames(2);
  EXPECT_EQ(Scene(), SceneNames::kMenu);
  // A daily challenge with no day chosen has no word to play.
  OpenBoard(GameMode::DailyChallenge);
  RunFrames(2);
  EXPECT_EQ(Scene(), SceneNames::kMenu);
}

}  // namespace
}  // namespace Brackenhold::Testing
