#include "platform/desktop/desktop_local_notifications.h"

#include <cmath>

#include "engine/core/date_time.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/phone_tray.h"
#include "platform/desktop/vendor_entry.h"
#include "platform/device.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kPackage{"localNotifications"};

}  // namespace

void DesktopLocalNotifications::Initialize() {
  kPackage.Receive("initialize");
  _phone->CreateChannel({.id = kDefaultChannel, .name = "Default Channel", .description = "Notifications"});
  _phone->RequestPermission();
}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  kPackage.FailIfAsked("schedule");
  const std::int64_t time =
      DateTime::UtcNow().ToUnixSeconds() + static_cast<std::int64_t>(std::llround(notification.delaySeconds));
  PhoneTray::Schedule({.source = TrayEntry::kLocal,
                       .title = notification.title,
                       .text = notification.text,
                       .time = time,
                       .smallIcon = notification.smallIcon,
                       .largeIcon = notification.largeIcon,
                       .data = notification.data});
}

void DesktopLocalNotifications::CancelAll() {
  kPackage.Receive("cancelAll");
  PhoneTray::CancelScheduled();
}

std::string DesktopLocalNotifications::LaunchData() {
  const auto& launch = PhoneTray::Launch();
  return launch && !launch->IsPush() ? launch->data : "";
}

}  // namespace Brackenhold::Platform::Desktop
