// The phone's notification services that the push client reaches: its channels, whether the player allows the
// app's notifications, the app's notification settings and the tray.
#pragma once

#include <string>

namespace Brackenhold::Platform {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  /// The phone's importance level: 3 default, 4 high.
  int importance = 3;
};

class IPhoneNotifications {
 public:
  virtual ~IPhoneNotifications() = default;

  /// Whether the player lets the app notify. May throw.
  virtual bool AreNotificationsEnabled() = 0;
  /// Creates or updates the channel. May throw.
  virtual void CreateChannel(const NotificationChannel& channel) = 0;
  /// Opens the phone's notification settings for this app.
  virtual void OpenAppNotificationSettings() = 0;
  /// Takes the app's notifications out of the tray.
  virtual void CancelAll() = 0;
};

}  // namespace Brackenhold::Platform
