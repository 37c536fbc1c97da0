// The cache of attribution's remote switches.
#pragma once

#include "backend/data/config/config_cache.h"
#include "foundation/attribution/analytics_config.h"

namespace Brackenhold::Pelm::Config {

// Ties attribution's `AnalyticsConfig`, defined elsewhere, to its remote entry and stored copy; a
// fill reads the entry with `kReplaceJson`.
inline constexpr ConfigKey AnalyticsConfigRemoteConfigKey{
    .name = "analytics_config", .label = "AnalyticsConfig", .fill = kReplaceJson};
using AnalyticsConfigPrefs = ConfigCache<AnalyticsConfig, AnalyticsConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
