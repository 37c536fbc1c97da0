/*
 * Gathers the player's notification choices into one snapshot, joining the reminders switch from
 * the game's stored preferences with the push client's groups and the phone's permission. Nothing
 * is cached here, so each call asks the sources anew.
 */
#include "notifications/local/notification_preferences.h"

#include <stdexcept>

#include "backend/push/push.h"
#include "engine/core/service.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "platform/phone_notifications.h"

namespace Brackenhold::Notifications::NotificationPreferences {

namespace Push = Pelm::Push::Push;
using Pelm::Push::Logic::PushGroup;

NotificationState ReadDevice() {
  return {.PhoneAllows = PhoneAllows(),
          .PushAvailable = Push::Available(),
          .Reminders = RemindersEnabled(),
          .Friends = Push::IsEnabled(PushGroup::Friends),
          .Rewards = Push::IsEnabled(PushGroup::Rewards),
          .Competition = Push::IsEnabled(PushGroup::Competition),
          .News = Push::IsEnabled(PushGroup::News),
          .Matches = Push::IsEnabled(PushGroup::Matches)};
}

// A stored 1 is on and any other stored number is off.
bool RemindersEnabled() { return Prefs::GetInt(RemindersKey, 1) == 1; }

void SetRemindersEnabled(bool enabled) {
  // Setting the present value again neither saves nor raises. With nothing stored, `true` already
  // matches the default, so the key stays absent.
  if (RemindersEnabled() == enabled) return;
  Prefs::SetInt(RemindersKey, enabled ? 1 : 0);
  Prefs::Commit();
  RemindersChanged->Raise();
}

bool PhoneAllows() {
  try {
    auto* phone = FindService<Platform::IPhoneNotifications>();
    // Thrown into the catch below, so a missing service and a failing call share one warning and
    // one answer.
    if (!phone) throw std::runtime_error("this device has no notification service");
    return phone->AreNotificationsEnabled();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Notification settings: could not read the phone's permission: {}", error.what());
    return true;
  }
}

}  // namespace Brackenhold::Notifications::NotificationPreferences
