// The notice that a newer version is out.
#pragma once

#include <optional>
#include <string>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "foundation/build_data/intent.h"

namespace Brackenhold::Pelm::Config {

struct IntentData {
  Intent type = Intent::ActionView;
  std::string uri;
  std::string package;

  LURBIN_JSON(type, uri, package)
};

struct NewVersionConfig {
  bool canNotify = false;
  std::string version;
  std::string message;
  std::string url;
  /// Opened instead of the link on Android.
  std::optional<IntentData> intent;

  LURBIN_JSON(canNotify, version, message, url, intent)
};

inline constexpr ConfigKey NewVersionRemoteConfigKey{.name = "new_version", .label = "NewVersionConfig"};
using NewVersionPrefs = ConfigCache<NewVersionConfig, NewVersionRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
