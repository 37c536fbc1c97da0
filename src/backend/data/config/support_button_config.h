// The support button and the chat that it opens.
#pragma once

#include <string>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Pelm::Config {

struct SupportButtonConfig {
  bool isEnabled = true;
  // Looked up in the settings whenever a config is made without a `url` of its own, not once for
  // the run.
  std::string url = Settings::Section("links")["support"].ToString();

  LURBIN_JSON(isEnabled, url)
};

// The key is named `support_config`; only the label follows the type's name.
inline constexpr ConfigKey SupportButtonConfigRemoteConfigKey{.name = "support_config", .label = "SupportButtonConfig"};
using SupportButtonConfigPrefs = ConfigCache<SupportButtonConfig, SupportButtonConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
