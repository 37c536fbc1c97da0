// The shop's own pictures: the coin piles of its tiers and the removal of ads in each language.
#pragma once

#include "meta/shop/catalog/shop_sprite_data_base.h"

namespace Brackenhold::Meta::Shop {

/// Made at the first call of a run, following the game's language.
const ShopSpriteDataBase& ShopSprites();

}  // namespace Brackenhold::Meta::Shop
