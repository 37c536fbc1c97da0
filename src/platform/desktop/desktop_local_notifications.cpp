#include "platform/desktop/desktop_local_notifications.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/storage/files.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/phone_tray.h"
#include "platform/desktop/vendor_entry.h"
#include "platform/device.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr Vendor kPackage{"localNotifications"};

/// The icons found so far: the shipped pictures stay as they are while the game runs, and a set-up schedules about
/// ten reminders with the same two.
PerRun<std::set<std::string, std::less<>>> iconsFound;

/// The phone draws a notification with the app's icon resources, which ship as pictures of that name.
void RequireIcon(const std::string& name) {
  if (iconsFound->contains(name)) return;
  const Path picture = Files::Shipped("art/notification_icons") / (name + ".svg");
  if (!std::filesystem::exists(picture)) {
    throw std::invalid_argument(fmt::format("The app has no notification icon \"{}\"", name));
  }
  iconsFound->insert(name);
}

}  // namespace

void DesktopLocalNotifications::Initialize() {
  kPackage.Receive("initialize");
  _phone->CreateChannel({.id = kDefaultChannel, .name = "Default Channel", .description = "Notifications"});
  _phone->RequestPermission();
}

void DesktopLocalNotifications::Schedule(const LocalNotification& notification) {
  kPackage.FailIfAsked("schedule");
  RequireIcon(notification.smallIcon);
  RequireIcon(notification.largeIcon);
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

std::string DesktopLocalNotifications::TakeResumeData() {
  const std::optional<TrayEntry> resumed = PhoneTray::TakeResume();
  return resumed && !resumed->IsPush() ? resumed->data : "";
}

}  // namespace Brackenhold::Platform::Desktop
