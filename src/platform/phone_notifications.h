// The phone's notification services: its channels, whether the player allows the app's notifications, the
// notification permission, the app's notification settings and the tray.
#pragma once

#include <string>

#include "engine/core/enum_names.h"

namespace Brackenhold::Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// The phone's importance level: 3 default, 4 high.
  int importance = 3;
};

/// The answer to the notification permission, which phones ask for from API 33 on.
enum class NotificationPermission {
  NotRequested,
  Allowed,
  /// Refused, or asked and not answered yet by the phone's own rules.
  Denied,
};
LURBIN_ENUM_NAMES(NotificationPermission, NotRequested, Allowed, Denied);

class IPhoneNotifications {
 public:
  virtual ~IPhoneNotifications() = default;

  /// Whether the player lets the app notify. May throw.
  virtual bool AreNotificationsEnabled() = 0;
  /// May throw.
  virtual NotificationPermission PermissionStatus() = 0;
  /// Creates or updates the channel. May throw.
  virtual void CreateChannel(const NotificationChannel& channel) = 0;
  /// Opens the phone's notification settings for this app. May throw.
  virtual void OpenAppNotificationSettings() = 0;
  /// Takes the app's notifications out of the tray. May throw.
  virtual void CancelAll() = 0;
};

}  // namespace Brackenhold::Platform
