// The player's notification choices as the settings see them: the local reminders switch, kept here, the push groups,
// kept by the push client, and whether the phone lets the game notify at all.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Notifications {

struct NotificationState {
  /// The phone lets the game post notifications.
  bool PhoneAllows = true;
  /// The backend offers push to this game.
  bool PushAvailable = true;
  bool Reminders = true;
  // The push groups that are not muted.
  bool Friends = true;
  bool Rewards = true;
  bool Competition = true;
  bool News = true;
  bool Matches = true;

  /// A switch shows as on only when the player chose it and the phone allows notifications.
  bool Shows(bool choice) const { return choice && PhoneAllows; }
};

namespace NotificationPreferences {

inline constexpr const char* RemindersKey = "notification_reminders_enabled";

/// Raised after the reminders switch was changed and saved.
inline PerRun<Event<>> RemindersChanged;

NotificationState ReadDevice();
/// The state source, `ReadDevice` unless a test replaces it.
inline PerRun<std::function<NotificationState()>> Read{[] { return std::function<NotificationState()>(&ReadDevice); }};

/// A missing switch counts as on.
bool RemindersEnabled();
void SetRemindersEnabled(bool enabled);
/// A permission that cannot be read counts as allowed.
bool PhoneAllows();

}  // namespace NotificationPreferences
}  // namespace Brackenhold::Notifications
