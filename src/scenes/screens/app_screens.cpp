#include "app/quit/quit_confirm_view.h"
#include "app/settings/settings_container.h"
#include "app/startup/change_language_view.h"
#include "app/startup/splash_screen_view.h"
#include "app/update/update_panel.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddAppScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::SPLASHSCREENVIEW, App::BuildSplashScreenView, {.coversScene = true});
  screens.panels.Add(LurbinPanelIds::CHANGELANGUAGE, App::BuildChangeLanguageView);
  screens.panels.Add(LurbinPanelIds::SETTINGVIEW, App::BuildSettingsContainer);
  screens.panels.Add(LurbinPanelIds::QUITCONFIRMVIEW, App::BuildQuitConfirmView);
  screens.panels.Add(LurbinPanelIds::UPDATEPANEL, App::BuildUpdatePanel);
}

}  // namespace Brackenhold
