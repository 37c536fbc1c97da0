#include "app/home/home_page.h"
#include "app/sharing/share_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold {

void BuildMenuScene(Node& root) {
  App::BuildMenu(root);
  root.AddChild("Sharing").Add<App::ShareController>();
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
