// What the abilities and an extra guess cost in coins.
#pragma once

#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Pelm::Config {

// Supplies the coin prices of the abilities and of an extra guess through `AbilityConfigPrefs`,
// which gives the defaults below when no stored copy can be read.
struct AbilityModel {
  Game::ResourceType abilityType = Game::ResourceType::Coin;
  int baseCost = 0;

  LURBIN_JSON(abilityType, baseCost)
};

struct AbilityConfig {
  // A fill with a missing or unreadable entry stores this list, so a hint then costs 150 coins.
  std::vector<AbilityModel> abilities = {
      {Game::ResourceType::Hint, 150},
      {Game::ResourceType::RemoveLetter, 125},
      {Game::ResourceType::SkipLevel, 200},
  };
  int extraGuessCost = 150;

  LURBIN_JSON(abilities, extraGuessCost)
};

inline constexpr ConfigKey AbilityConfigRemoteConfigKey{
    .name = "ability_config", .label = "AbilityConfig", .fill = kReplaceJson, .stored = kReplaceJson};
using AbilityConfigPrefs = ConfigCache<AbilityConfig, AbilityConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
