// Whether the phone may vibrate.
#pragma once

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

// A value made without any config lets the phone vibrate, since `isEnabled` starts true; only a
// config that says otherwise turns it off.
struct HapticConfig {
  bool isEnabled = true;

  LURBIN_JSON(isEnabled)
};

inline constexpr ConfigKey HapticConfigRemoteConfigKey{.name = "haptic_config", .label = "HapticConfig"};
using HapticConfigPrefs = ConfigCache<HapticConfig, HapticConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
