/*
 * Registers the app's own panels, from splash to update, by id and builder. The settings panel
 * goes through a local builder that adds rows from the notification and friends areas to the
 * finished list.
 */
#include "app/quit/quit_confirm_view.h"
#include "app/settings/settings_container.h"
#include "app/startup/change_language_view.h"
#include "app/startup/splash_screen_view.h"
#include "app/update/update_panel.h"
#include "notifications/local/views/notification_settings_view.h"
#include "scenes/screens/screen_table.h"
#include "social/friends/profile/friends/public_id_container.h"

namespace Brackenhold {
namespace {

/// The settings list the row of the notifications' own switches after the haptics switch, and the player's friend code
/// above the version.
Ui::VexaPanel& BuildSettingsWithNotifications(Node& parent) {
  App::SettingsContainer& settings = App::BuildSettingsContainer(parent);
  Node& list = settings.SettingsList();
  // The row is appended, so `back()` finds it only until another row is added; it then moves to
  // index 2, third in the list.
  Notifications::AddNotificationSettingsRow(list);
  list.Children().back()->SetSiblingIndex(2);
  // The size is taken after the new row has joined: with 8 children it moves to index 6, leaving
  // just the last row beneath it.
  Social::Friends::AddPublicIdContainer(list).GetNode().SetSiblingIndex(static_cast<int>(list.Children().size()) - 2);
  return settings;
}

}  // namespace

void AddAppScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::SPLASHSCREENVIEW, App::BuildSplashScreenView, {.coversScene = true});
  screens.panels.Add(LurbinPanelIds::CHANGELANGUAGE, App::BuildChangeLanguageView);
  screens.panels.Add(LurbinPanelIds::SETTINGVIEW, BuildSettingsWithNotifications);
  screens.panels.Add(LurbinPanelIds::QUITCONFIRMVIEW, App::BuildQuitConfirmView);
  screens.panels.Add(LurbinPanelIds::UPDATEPANEL, App::BuildUpdatePanel);
}

}  // namespace Brackenhold
