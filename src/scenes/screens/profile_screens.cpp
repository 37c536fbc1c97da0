#include "scenes/screens/screen_table.h"
#include "social/friends/profile/views/level_up_view.h"

namespace Brackenhold {

void AddProfileScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::LEVELUPVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Social::Friends::BuildLevelUpView(parent); });
}

}  // namespace Brackenhold
