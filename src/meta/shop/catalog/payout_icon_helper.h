// Picks the icon of a payout, and of a bundle by its coins.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "game/records/resource_definition.h"
#include "meta/shop/catalog/shop_sprite_data_base.h"

namespace Brackenhold::Meta::Shop {

class PayoutIconHelper {
 public:
  PayoutIconHelper(std::vector<const Game::ResourceDefinition*> definitions,
                   const ShopSpriteDataBase* shopSpriteDataBase)
      : _definitions(std::move(definitions)), _shopSpriteDataBase(shopSpriteDataBase) {}

  /// None for a kind that no resource shows.
  Sprite GetPayoutIcon(std::string_view payoutSubType) const;
  Sprite GetBundleIconByCoinQuantity(int coinPayoutQuantity) const;

 private:
  std::vector<const Game::ResourceDefinition*> _definitions;
  const ShopSpriteDataBase* _shopSpriteDataBase;
};

}  // namespace Brackenhold::Meta::Shop
