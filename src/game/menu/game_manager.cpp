#include "game/menu/game_manager.h"

#include "foundation/events/game_event_listener.h"
#include "foundation/scene_names.h"
#include "game/modes/level_events.h"
#include "game/modes/level_manager.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {

using Ui::LurbinPanelIds;
using Ui::PanelSignals::HidePanel;
using Ui::PanelSignals::ShowPanel;

void GameManager::OnCreated() { Listen(this, *onPlayerBackToMenu, &GameManager::ResetLevelManager); }

void GameManager::OnActivated() { Scenes::Loaded().Add({this, &GameManager::OnSceneLoaded}); }

void GameManager::OnDeactivated() { Scenes::Loaded().Remove({this, &GameManager::OnSceneLoaded}); }

void GameManager::OnSceneLoaded(const Scene& scene) {
  if (scene.name == SceneNames::kMain) StartGame();
}

void GameManager::StartGame() {
  // Bound first: a mode that cannot be played ends the visit at once.
  _levelManager.onLevelOver.Add({this, &GameManager::OnLevelOver});
  _levelManager.StartGameFirstTime();
  // Last, so that it stands in front of what the start has opened, such as the keyboard.
  ShowPanel->Dispatch({LurbinPanelIds::SPLASHSCREENVIEW});
  CallLater(kSplashSeconds, &GameManager::HideSplashScreen);
}

void GameManager::HideSplashScreen() { HidePanel->Dispatch({LurbinPanelIds::SPLASHSCREENVIEW}); }

void GameManager::OnLevelOver() {
  _levelManager.onLevelOver.Remove({this, &GameManager::OnLevelOver});
  Scenes::Load(SceneNames::kMenu);
}

void GameManager::ResetLevelManager() {
  _levelManager.onLevelOver.Remove({this, &GameManager::OnLevelOver});
  Scenes::Load(SceneNames::kMenu);
  _levelManager.DestroyLevel();
}

}  // namespace Brackenhold::Game
