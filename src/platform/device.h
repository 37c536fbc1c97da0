// What the device and the installed app say about themselves.
#pragma once

#include <string>
#include <string_view>

namespace Brackenhold::Platform {

enum class Kind { Android, IPhone, Desktop };

/// "Android", "IPhone" or "Desktop".
std::string_view NameOf(Kind kind);

struct GraphicsFacts {
  std::string name;
  std::string vendor;
  std::string api;
  std::string apiVersion;
  int id = 0;
  int vendorId = 0;
};

struct DeviceFacts {
  DeviceFacts();

  /// The platform the game believes it is on.
  Kind kind = Kind::Android;
  int androidApiLevel = 34;
  std::string uniqueId = "unknown-device";
  std::string model = "Unknown";
  std::string name = "Unknown";
  std::string type = "Handheld";
  std::string operatingSystem = "Unknown";
  /// The language's English name.
  std::string systemLanguage = "English";
  GraphicsFacts graphics;

  std::string appIdentifier = "com.brackenhold.lurbin";
  std::string appVersion;
  std::string engineVersion;
};

/// The launcher fills it in before the app starts; the game only reads it.
DeviceFacts& Device();

inline bool IsAndroid() { return Device().kind == Kind::Android; }
inline bool IsIPhone() { return Device().kind == Kind::IPhone; }

}  // namespace Brackenhold::Platform
