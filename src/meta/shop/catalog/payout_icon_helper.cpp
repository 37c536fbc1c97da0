/*
 * Finds a payout's icon by searching the resource definitions in order, and asks the sprite
 * database for the no-ads and coin bundle icons. A missing database or definition gives an empty
 * sprite.
 */
#include "meta/shop/catalog/payout_icon_helper.h"

#include "meta/shop/catalog/payout_helper_utils.h"

namespace Brackenhold::Meta::Shop {

Sprite PayoutIconHelper::GetPayoutIcon(std::string_view payoutSubType) const {
  const ShopCatalogType kind = PayoutHelperUtils::GetPayoutType(payoutSubType);
  if (kind == ShopCatalogType::NoAds) return _shopSpriteDataBase ? _shopSpriteDataBase->GetNoAdsIcon() : Sprite();
  if (kind == ShopCatalogType::UnLimitedHeart) {
    for (const Game::ResourceDefinition* definition : _definitions) {
      // The first Heart definition decides. Without one, the search goes on by name below.
      if (definition && definition->Type == Game::ResourceType::Heart) return definition->UnLimitIcon;
    }
  }
  // By name, so that only the kinds that are resources too find one.
  const std::string name = EnumName(kind);
  // Only the spelling ties the two enums together, so renaming a member in one of them loses its
  // icon without an error.
  for (const Game::ResourceDefinition* definition : _definitions) {
    if (definition && EnumName(definition->Type) == name) return definition->Icon;
  }
  return {};
}

Sprite PayoutIconHelper::GetBundleIconByCoinQuantity(int coinPayoutQuantity) const {
  return _shopSpriteDataBase ? _shopSpriteDataBase->GetSpriteByQuantity(coinPayoutQuantity) : Sprite();
}

}  // namespace Brackenhold::Meta::Shop
