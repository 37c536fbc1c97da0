// One reward of one day of the daily-reward calendar.
#pragma once

#include "engine/core/json.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Meta::Shop {

struct RewardAmountModel {
  Game::ResourceType type = Game::ResourceType::Coin;
  int amount = 0;

  LURBIN_JSON(type, amount)
};

}  // namespace Brackenhold::Meta::Shop
