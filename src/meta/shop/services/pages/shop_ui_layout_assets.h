// The card templates of one layout of the shop's pages, with its styles, and the catalogue of both layouts.
#pragma once

#include <functional>

#include "meta/shop/offers/offer_types.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "meta/shop/services/cards/no_ads_card.h"
#include "meta/shop/services/cards/shop_bundle_card.h"
#include "meta/shop/services/cards/shop_limited_bundle_card.h"
#include "meta/shop/services/free_coins/free_gem_button.h"

namespace Brackenhold::Meta::Shop {

struct ShopUiLayoutAssets {
  std::function<CoinPackCard&(Node&)> coinPackCard;
  std::function<ShopBundleCard&(Node&)> normalBundleCard;
  std::function<ShopBundleCard&(Node&)> specialBundleCard;
  std::function<ShopLimitedBundleCard&(Node&)> limitedBundleCard;
  std::function<FreeGemButton&(Node&)> freeGemCard;
  std::function<NoAdsCard&(Node&)> noAdsCard;
  const ShopCardVisualModelData* visualModelData = nullptr;

  /// All seven are set.
  bool IsConfigured() const;
};

struct ShopUiLayoutCatalog {
  ShopUiLayoutAssets legacy;
  ShopUiLayoutAssets redesigned;

  /// The assets of `variant`, else those of the other one, else none.
  const ShopUiLayoutAssets* Resolve(ShopUiLayoutVariant variant) const;
};

/// The templates and styles that the game ships for one layout.
ShopUiLayoutAssets ShopLayoutAssets(ShopUiLayoutVariant variant);
/// Both of them.
const ShopUiLayoutCatalog& ShopLayouts();

}  // namespace Brackenhold::Meta::Shop
