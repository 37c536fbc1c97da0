// The phone's notification services on the desktop, kept in the data folder as a phone keeps them: the permission,
// which phones ask for from API 33 on, whether the app may notify, which follows it, and the channels, which the
// journal lists. The app's notification settings are a sheet with one switch.
#pragma once

#include <functional>

#include "platform/phone_notifications.h"

namespace Brackenhold::Platform::Desktop {

/// Shows the permission question and calls back once with the answer.
using AskToAllow = std::function<void(std::function<void(bool allowed)>)>;
/// Shows the app's notification settings with the switch as it stands and calls back once, closed, with the switch.
using AskToSwitch = std::function<void(bool on, std::function<void(bool on)>)>;

class DesktopPhoneNotifications final : public IPhoneNotifications {
 public:
  DesktopPhoneNotifications(AskToAllow askToAllow, AskToSwitch askToSwitch)
      : _askToAllow(std::move(askToAllow)), _askToSwitch(std::move(askToSwitch)) {}

  bool AreNotificationsEnabled() override;
  NotificationPermission PermissionStatus() override;
  void CreateChannel(const NotificationChannel& channel) override;
  void OpenAppNotificationSettings() override;
  void CancelAll() override;

  /// Asks the player, unless the permission was answered or a question is showing. The question takes the focus
  /// while it stands. Without a sheet to show, `allows` answers at once.
  void RequestPermission();
  /// As the player's switch in the phone's settings: on allows and off refuses the permission too.
  static void SetEnabled(bool enabled);
  /// Whether the phone lets the app's notifications through: a phone that was refused, or whose switch is off, shows
  /// none of them when their time comes.
  static bool Enabled();

  /// What a player without a sheet to see answers; scripts and tests change it.
  bool allows = true;

 private:
  AskToAllow _askToAllow;
  AskToSwitch _askToSwitch;
};

}  // namespace Brackenhold::Platform::Desktop
