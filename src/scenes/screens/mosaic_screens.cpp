/*
 * Registers the mosaic reward, spinner and fill panels in the screen table.
 */
#include "meta/mosaic/screens/spinner/spinner_view_layout.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel.h"
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddMosaicScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::UNLOCKMOSAICREWARDVIEW, Meta::Mosaic::BuildUnlockMosaicRewardView);
  // The lambda gives the table a function of the parent alone that returns a Ui::VexaPanel
  // reference, whatever else BuildSpinnerView's own signature holds.
  screens.panels.Add(LurbinPanelIds::SPINNERVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Meta::Mosaic::BuildSpinnerView(parent); });
  screens.panels.Add(LurbinPanelIds::MOSAICFILLPANEL, Meta::Mosaic::BuildMosaicFillPanel);
}

}  // namespace Brackenhold
