/*
 * Registers the tutorial's one panel, under the id TUTORVIEW, in the screen table.
 */
#include "meta/tutorial/views/tutorial_ui_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddTutorialScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::TUTORVIEW, Meta::Tutorial::BuildTutorialUIView);
}

}  // namespace Brackenhold
