/*
 * Builds the tree of the scene in which a mode is played, from the game's manager through
 * tutorials, hints, the in-game view and sharing to the panels. The statements add their nodes in
 * the order in which the components then start, so moving one changes what is ready before what.
 * The level manager is not made here but looked up among the scenes.
 */
#include "app/sharing/share_controller.h"
#include "engine/scene/scenes.h"
#include "game/board/guess_events.h"
#include "game/board/hints/hint_handler.h"
#include "game/board/hints/word_help_controller.h"
#include "game/board/views/new_in_game_view.h"
#include "game/menu/game_manager.h"
#include "game/modes/level_manager.h"
#include "meta/tutorial/core/tutorial_gameplay_bridge.h"
#include "meta/tutorial/scenarios/tutorial_skip_markers.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold {

void BuildMainScene(Node& root) {
  // Without a level manager the "Game" node is left out altogether, while the rest of the scene is
  // still built.
  if (auto* levels = Scenes::Find<Game::LevelManager>()) root.AddChild("Game").Add<Game::GameManager>({*levels});
  Node& tutorial = root.AddChild("Tutorial");
  tutorial.Add<Meta::Tutorial::TutorialGameplayBridge>({*Game::Board::onShowWordCompleted});
  // A mode started some other way needs no introduction any more.
  tutorial.Add<Meta::Tutorial::TutorialLevelStartSkipMarker>(
      {.onLoadLevel = *Game::loadLevelGameEvent,
       .gameModeVariable = *Game::gameModeVariable,
       .entries = {{.gameMode = Game::GameMode::Journey, .tutorialId = Meta::Tutorial::TutorialId::MenuFirstLaunch},
                   {.gameMode = Game::GameMode::Marathon, .tutorialId = Meta::Tutorial::TutorialId::MarathonUnlocked},
                   {.gameMode = Game::GameMode::DailyChallenge,
                    .tutorialId = Meta::Tutorial::TutorialId::DailyChallengeUnlocked}}});
  // Both helpers share one node ahead of the in-game view, so they meet their first hooks before
  // the view does.
  Node& hints = root.AddChild("Hints");
  hints.Add<Game::Board::HintHandler>();
  hints.Add<Game::Board::WordHelpController>();
  Game::Board::BuildInGameView(root);
  root.AddChild("Sharing").Add<App::ShareController>();
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
