// The phone's package for notifications that the game schedules itself, which outlive the game.
#pragma once

#include <string>

namespace Brackenhold::Platform {

struct LocalNotification {
  std::string title;
  std::string text;
  /// From now.
  double delaySeconds = 0;
  std::string smallIcon;
  std::string largeIcon;
  /// Handed back to the game when the player opens the game from it.
  std::string data;
};

class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  /// Makes the package's default channel and, from API 33 on, asks for the notification permission unless it was
  /// answered. Throws when the package cannot start.
  virtual void Initialize() = 0;
  /// Throws when an icon names none of the app's icon resources.
  virtual void Schedule(const LocalNotification& notification) = 0;
  /// Cancels what is scheduled; what the tray already shows stays.
  virtual void CancelAll() = 0;
  /// The data of the notification that opened the game, empty when none did.
  virtual std::string LaunchData() = 0;
  /// The data of the notification that brought the running game back to the front, handed over once: empty when
  /// none did since the last call.
  virtual std::string TakeResumeData() = 0;
};

}  // namespace Brackenhold::Platform
