// How much of a resource a player starts with, and how it grows back.
#pragma once

#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Pelm::Config {

struct ResourceRemoteConfigModel {
  Game::ResourceType Type = Game::ResourceType::Coin;
  int startValue = 0;
  /// Regeneration stops here.
  int maxValue = 99999;
  /// Minutes per unit, despite the name that stored and remote JSON use.
  int regenPerMinute = 5;

  LURBIN_JSON(Type, startValue, maxValue, regenPerMinute)
};

struct ResourceConfig {
  std::vector<ResourceRemoteConfigModel> ResourceRemoteConfigs = {
      {.Type = Game::ResourceType::Heart, .startValue = 5, .maxValue = 5, .regenPerMinute = 20},
  };

  LURBIN_JSON(ResourceRemoteConfigs)
};

inline constexpr ConfigKey ResourceRemoteConfigKey{
    .name = "resource_config", .label = "ResourceRemoteConfig", .fill = kReplaceJson, .storedLabel = "Resource Config"};
using ResourceConfigPrefs = ConfigCache<ResourceConfig, ResourceRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
