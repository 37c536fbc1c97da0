// Starts an activity of an Android app.
#pragma once

#include <string>

namespace Brackenhold::Platform {

struct ActivityIntent {
  /// The name of one of Android's action constants, such as "ACTION_VIEW".
  std::string action;
  std::string uri;
  std::string package;
};

class IActivityLauncher {
 public:
  virtual ~IActivityLauncher() = default;

  virtual void StartActivity(const ActivityIntent& intent) = 0;
};

}  // namespace Brackenhold::Platform
