#include "scenes/screens/screen_table.h"
#include "ui/framework/input_blocker_view.h"

namespace Brackenhold {

void AddKitScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::INPUTBLOCKER, Ui::BuildInputBlockerView);
}

}  // namespace Brackenhold
