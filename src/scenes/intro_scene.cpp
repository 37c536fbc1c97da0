#include "app/startup/intro_controller.h"
#include "app/startup/intro_dont_destroy_objects.h"
#include "engine/scene/scenes.h"
#include "game/content/content_manager.h"
#include "game/modes/level_manager.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/surfaces.h"

namespace Brackenhold {
namespace {

/// On the surviving persistent root: a reloaded intro's copy is already gone.
void InitializeManagers() {
  if (auto* levels = Scenes::Find<Game::LevelManager>()) levels->Initialize();
  if (auto* content = Scenes::Find<Game::ContentManager>()) content->Initialize();
}

Task<bool> WaitForWordPack(TimeSpan timeout) {
  auto* levels = Scenes::Find<Game::LevelManager>();
  co_return levels&& co_await levels->WaitForWordPack(timeout);
}

}  // namespace

void BuildIntroScene(Node& root) {
  Kit::AddBackground(root);
  // The marker comes first, so that a reloaded copy is gone before its managers start.
  Node& persistent = root.AddChild("PersistentRoot").Stretch();
  persistent.Add<App::IntroDontDestroyObjects>();
  BuildPersistentRoot(persistent);

  root.AddChild("IntroController")
      .Add<App::IntroController>({.waitForWordPack = &WaitForWordPack, .initializeManagers = &InitializeManagers});
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
