// Facts about the running build, which the build writes into a shipped file.
#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "foundation/build_data/store.h"

namespace Brackenhold::inline Foundation {

struct BuildData {
  Store StoreName = Store::Unknown;
  bool EnforceStoreOnBuild = false;
  bool PreserveStoreAfterBuild = false;
  std::string BuildNumber;
  /// "yyyy/MM/dd-HH:mm:ss"
  std::string LastBuildTime;
  std::string ScriptingBackend;

  LURBIN_JSON(StoreName, EnforceStoreOnBuild, PreserveStoreAfterBuild, BuildNumber, LastBuildTime, ScriptingBackend)
};

namespace BuildDataUtils {

/// The shipped record, empty when the file is missing. Tests change it.
BuildData& Settings();

/// "Unknown" when it is not set.
std::string GetUserBuildNumber();
std::string GetScriptingBackend();
/// `DateTime::Min()` when it is not set.
DateTime GetBuildDate();
Store GetBuildStore();

}  // namespace BuildDataUtils

namespace Utils {

/// The store the app counts as installed from: the stored override, else the build's.
Store GetStore();

}  // namespace Utils
}  // namespace Brackenhold::inline Foundation
