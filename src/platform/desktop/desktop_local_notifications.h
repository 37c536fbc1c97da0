// The phone's package of local notifications on the desktop: its schedule and tray are the phone's (`PhoneTray`), its
// initialise makes its default channel and asks for the permission as a phone from API 33 on does.
#pragma once

#include <memory>

#include "platform/desktop/desktop_phone_notifications.h"
#include "platform/local_notifications.h"

namespace Brackenhold::Platform::Desktop {

class DesktopLocalNotifications final : public ILocalNotifications {
 public:
  explicit DesktopLocalNotifications(std::shared_ptr<DesktopPhoneNotifications> phone) : _phone(std::move(phone)) {}

  void Initialize() override;
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  std::string LaunchData() override;
  std::string TakeResumeData() override;

  static constexpr const char* kDefaultChannel = "default_channel";

 private:
  std::shared_ptr<DesktopPhoneNotifications> _phone;
};

}  // namespace Brackenhold::Platform::Desktop
