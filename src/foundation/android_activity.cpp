#include "foundation/android_activity.h"

#include "engine/core/service.h"
#include "foundation/logging/my_debug.h"
#include "platform/activity_launcher.h"
#include "platform/device.h"

namespace Brackenhold::inline Foundation {

void Utils::StartAndroidActivity(const std::string& uri, Intent action, const std::string& package) {
  if (!IsEnumMember(action)) return MyDebug::LogError("Intent action {0} is not supported", action);
  Service<Platform::IActivityLauncher>().StartActivity({
      .action = action == Intent::ActionView ? "ACTION_VIEW" : "ACTION_EDIT",
      .uri = uri,
      .package = package.empty() ? Platform::Device().appIdentifier : package,
  });
}

}  // namespace Brackenhold::inline Foundation
