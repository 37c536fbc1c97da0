/*
 * Starts an Android activity for a URI by turning the intent into its action text and passing the
 * request to the platform launcher.
 */
#include "foundation/android_activity.h"

#include <algorithm>

#include "engine/core/service.h"
#include "foundation/logging/my_debug.h"
#include "platform/activity_launcher.h"
#include "platform/device.h"

namespace Brackenhold::inline Foundation {

void Utils::StartAndroidActivity(const std::string& uri, Intent action, const std::string& package) {
  const auto* entry = std::ranges::find(IntentActions, action, &std::pair<Intent, std::string_view>::first);
  // An intent missing from the table is logged and nothing is started.
  if (entry == std::end(IntentActions)) return MyDebug::LogError("Intent action {0} is not supported", action);
  // An empty package means this application's own.
  Service<Platform::IActivityLauncher>().StartActivity({
      .action = std::string(entry->second),
      .uri = uri,
      .package = package.empty() ? Platform::Device().appIdentifier : package,
  });
}

}  // namespace Brackenhold::inline Foundation
