// The desktop has no Android apps, so an intent only goes into the journal.
#pragma once

#include "platform/activity_launcher.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {

class DesktopActivityLauncher final : public IActivityLauncher {
 public:
  void StartActivity(const ActivityIntent& intent) override {
    Journal::Record("android", "startActivity",
                    {{"intent", intent.action}, {"uri", intent.uri}, {"package", intent.package}});
  }
};

}  // namespace Brackenhold::Platform::Desktop
