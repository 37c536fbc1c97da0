// When an idle beginner is offered a word.
#pragma once

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

// Made without any JSON, this leaves the help on, with a level limit of 4 and 40 idle seconds.
struct WordHelpConfig {
  bool enabled = true;
  int maxLevel = 4;
  // A float, so fractions such as 2.5 seconds are possible.
  float idleTimeSeconds = 40;

  LURBIN_JSON(enabled, maxLevel, idleTimeSeconds)
};

inline constexpr ConfigKey WordHelpConfigRemoteConfigKey{.name = "word_help_config", .label = "WordHelpConfig"};
using WordHelpConfigPrefs = ConfigCache<WordHelpConfig, WordHelpConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
