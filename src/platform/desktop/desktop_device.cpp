/*
 * Fills in the device facts in two steps: DescribeDevice sets them from the settings and the
 * stored id, then DescribeThisMachine appends the real system to the operating system's name. In
 * the other order the assignment in the first would wipe out what the second added.
 */
#include "platform/desktop/desktop_device.h"

#include <sys/utsname.h>
#include <unicode/locid.h>

#include "engine/core/crypto.h"
#include "engine/core/encoding.h"
#include "engine/core/log.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr std::size_t kIdBytes = 16;

Kind KindNamed(const std::string& name) {
  for (const Kind kind : {Kind::Android, Kind::IPhone, Kind::Desktop}) {
    if (NameOf(kind) == name) return kind;
  }
  Log::Error("The platform setting \"{}\" is none of Android, IPhone and Desktop; using Android", name);
  return Kind::Android;
}

/// Kept apart from the preferences, as a phone's id outlives the app's data.
std::string DeviceId() {
  const Path file = Files::DataFolder() / "device-id";
  std::string id = Files::TryRead(file).value_or("");
  // Only the length is checked: 16 bytes make 2 * 16 = 32 hex digits. A missing or cut-off file
  // gets a new id, written over it.
  if (id.size() == 2 * kIdBytes) return id;
  id = ToHex(SecureRandomBytes(kIdBytes));
  Files::Write(file, id);
  return id;
}

}  // namespace

void DescribeDevice(DeviceFacts& device) {
  const Json& settings = Settings::Section("device");
  device.kind = KindNamed(settings["platform"].ToString());
  device.androidApiLevel = settings["androidApiLevel"].AsInt().value_or(device.androidApiLevel);
  device.model = device.name = settings["model"].ToString();
  device.type = device.kind == Kind::Desktop ? "Desktop" : "Handheld";
  device.operatingSystem = NameOf(device.kind);
  device.uniqueId = DeviceId();
}

void DescribeThisMachine(DeviceFacts& device) {
  if (utsname system{}; uname(&system) == 0) {
    // On a Linux machine posing as an Android phone, "Android" becomes "Android on Linux" followed
    // by the kernel's release.
    device.operatingSystem += fmt::format(" on {} {}", system.sysname, system.release);
  }
  icu::UnicodeString language;
  icu::Locale::getDefault().getDisplayLanguage(icu::Locale::getEnglish(), language);
  // toUTF8String appends, so the old language is emptied first; when ICU has no name to give, it
  // stays.
  if (!language.isEmpty()) language.toUTF8String(device.systemLanguage = {});
}

}  // namespace Brackenhold::Platform::Desktop
