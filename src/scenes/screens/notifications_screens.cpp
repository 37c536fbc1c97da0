/*
 * Registers a single panel, the notification settings view, under its id in the screen table.
 */
#include "notifications/local/views/notification_settings_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddNotificationsScreens(Ui::ScreenTable& screens) {
  screens.panels.Add(LurbinPanelIds::NOTIFICATIONSETTINGSVIEW, Notifications::BuildNotificationSettingsView);
}

}  // namespace Brackenhold
