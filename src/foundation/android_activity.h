// Opens a URI in a chosen Android app.
#pragma once

#include <string>

#include "foundation/build_data/intent.h"

namespace Brackenhold::inline Foundation {

namespace Utils {

/// An empty `package` is this app's own.
void StartAndroidActivity(const std::string& uri, Intent action, const std::string& package = {});

}  // namespace Utils
}  // namespace Brackenhold::inline Foundation
