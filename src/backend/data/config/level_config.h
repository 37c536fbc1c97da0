// Which cohort's list of Journey levels is played.
#pragma once

#include <string>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct LevelConfig {
  std::string cohort = "default";

  LURBIN_JSON(cohort)
};

inline constexpr ConfigKey LevelConfigRemoteConfigKey{
    .name = "level_config", .label = "LevelConfig", .fill = kReplaceJson};
using LevelConfigPrefs = ConfigCache<LevelConfig, LevelConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
