#include "platform/desktop/desktop_phone_notifications.h"

#include <optional>

#include "engine/core/json.h"
#include "engine/core/json_tree.h"
#include "engine/core/per_run.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/file_on_worker.h"
#include "engine/storage/files.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/phone_tray.h"
#include "platform/device.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr const char* kService = "phoneNotifications";
/// The first API level that asks for the permission.
constexpr int kPermissionApiLevel = 33;

struct PhoneState {
  NotificationPermission permission = NotificationPermission::NotRequested;
  bool enabled = false;

  LURBIN_JSON(permission, enabled)
};

Path StatePath() { return Files::DataFolder() / "phone_notifications.json"; }

/// Before API 33 an app may notify from its install on.
PhoneState FreshState() {
  if (Device().androidApiLevel >= kPermissionApiLevel) return {};
  return {.permission = NotificationPermission::Allowed, .enabled = true};
}

/// The phone's record as this run last read or changed it. The phone keeps it apart from the app: the app's frames
/// never wait for its disk, as a change is written on a worker; a run that ends writes what is left before it goes.
class PhoneRecord {
 public:
  const PhoneState& State() {
    if (!_state || _path != StatePath()) {
      const auto text = Files::TryRead(StatePath());
      _state = text ? TryFromJsonText<PhoneState>(*text).value_or(FreshState()) : FreshState();
      _path = StatePath();
    }
    return *_state;
  }

  void Set(PhoneState state) {
    _state = state;
    _path = StatePath();
    _writer.Write(_path, [state] { return ToJsonText(state); });
  }

 private:
  std::optional<PhoneState> _state;
  Path _path;
  FileOnWorker _writer{"The phone's notification permission"};
};

PerRun<PhoneRecord> record;

const PhoneState& Load() { return record->State(); }

void Save(const PhoneState& state) { record->Set(state); }

/// While the question stands, the phone reads the permission as not requested.
PerRun<bool> asking;

}  // namespace

void DesktopPhoneNotifications::SetEnabled(bool enabled) {
  Save({.permission = enabled ? NotificationPermission::Allowed : NotificationPermission::Denied, .enabled = enabled});
  Journal::Record(kService, "permission", Json::Object({{"allowed", enabled}}));
}

bool DesktopPhoneNotifications::Enabled() { return Load().enabled; }

bool DesktopPhoneNotifications::AreNotificationsEnabled() { return Enabled(); }

NotificationPermission DesktopPhoneNotifications::PermissionStatus() {
  return *asking ? NotificationPermission::NotRequested : Load().permission;
}

void DesktopPhoneNotifications::CreateChannel(const NotificationChannel& channel) {
  Journal::Record(kService, "channel",
                  {{"id", channel.id},
                   {"name", channel.name},
                   {"description", channel.description},
                   {"importance", channel.importance}});
}

void DesktopPhoneNotifications::OpenAppNotificationSettings() {
  Journal::Record(kService, "openSettings");
  if (!_askToSwitch) return;
  Lifecycle::SetFocus(false);
  _askToSwitch(Load().enabled, [](bool on) {
    SetEnabled(on);
    Lifecycle::SetFocus(true);
  });
}

void DesktopPhoneNotifications::CancelAll() {
  Journal::Record(kService, "cancelAll");
  PhoneTray::ClearShown();
}

void DesktopPhoneNotifications::RequestPermission() {
  if (*asking || Load().permission != NotificationPermission::NotRequested) return;
  Journal::Record(kService, "askPermission");
  if (!_askToAllow) return SetEnabled(allows);
  *asking = true;
  Lifecycle::SetFocus(false);
  _askToAllow([](bool allowed) {
    SetEnabled(allowed);
    *asking = false;
    Lifecycle::SetFocus(true);
  });
}

}  // namespace Brackenhold::Platform::Desktop
