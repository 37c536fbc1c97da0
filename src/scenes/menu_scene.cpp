#include "app/home/home_page.h"
#include "app/sharing/share_controller.h"
#include "game/menu/menu_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/screens/screen_table.h"
#include "ui/framework/vexa_panel_manager.h"
#include "ui/kit/sounds.h"

namespace Brackenhold {

void BuildMenuScene(Node& root) {
  const App::MenuParts menu = App::BuildMenu(root);
  root.AddChild("Menu").Add<Game::MenuController>({.journeyButton = menu.home.journeyButton,
                                                   .marathonButton = menu.home.marathonButton,
                                                   .menuMusic = Kit::Sounds::kMenuMusic});
  root.AddChild("Sharing").Add<App::ShareController>();
  // Last, so that panels stand in front of everything else.
  Ui::BuildPanelManager(root, GameScreens());
}

}  // namespace Brackenhold
