// The player's switches of the game's notifications, as the phone allows them and as it blocks them.
#include "gallery/exhibit.h"
#include "notifications/local/notification_preferences.h"

namespace Brackenhold::Gallery {
namespace {

void ShowWith(Studio& studio, Notifications::NotificationState state) {
  *Notifications::NotificationPreferences::Read = [state] { return state; };
  studio.ShowPanel(LurbinPanelIds::NOTIFICATIONSETTINGSVIEW);
}

void Allowed(Studio& studio) { ShowWith(studio, {.Competition = false}); }
void Blocked(Studio& studio) { ShowWith(studio, {.PhoneAllows = false}); }
void WithoutPush(Studio& studio) { ShowWith(studio, {.PushAvailable = false}); }

const Exhibits kNotifications{
    {"NotificationSettingsView", Allowed},
    {"NotificationSettingsViewBlocked", Blocked},
    {"NotificationSettingsViewWithoutPush", WithoutPush},
};

}  // namespace
}  // namespace Brackenhold::Gallery
