/*
 * Registers the level-up, profile, name change and public profile panels in the screen table. Each
 * builder is wrapped in a lambda that takes only the parent node and returns Ui::VexaPanel&, so
 * the four entries have one signature and the builders' own signatures stay out of the table.
 */
#include "scenes/screens/screen_table.h"
#include "social/friends/profile/views/change_name_view.h"
#include "social/friends/profile/views/level_up_view.h"
#include "social/friends/profile/views/profile_view.h"
#include "social/friends/profile/views/public_profile_view.h"

namespace Brackenhold {

void AddProfileScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::LEVELUPVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Social::Friends::BuildLevelUpView(parent); });
  screens.panels.Add(LurbinPanelIds::PROFILEVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Social::Friends::BuildProfileView(parent); });
  screens.panels.Add(LurbinPanelIds::CHANGENAMEVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Social::Friends::BuildChangeNameView(parent); });
  screens.panels.Add(LurbinPanelIds::PUBLICPROFILEVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return Social::Friends::BuildPublicProfileView(parent); });
}

}  // namespace Brackenhold
