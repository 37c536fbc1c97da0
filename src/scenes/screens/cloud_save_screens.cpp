/*
 * Registers the restore-save panel, with a lambda that hands its builder the parent node alone.
 */
#include "cloud_save/views/restore_save_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddCloudSaveScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::RESTORESAVEVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return CloudSave::BuildRestoreSaveView(parent); });
}

}  // namespace Brackenhold
