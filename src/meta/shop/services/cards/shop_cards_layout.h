// The card templates of the shop's two layouts. Each builds one card under `parent` and returns it, empty until it is
// initialised with a product.
#pragma once

#include "meta/shop/offers/offer_types.h"
#include "meta/shop/services/cards/coin_pack_card.h"
#include "meta/shop/services/cards/no_ads_card.h"
#include "meta/shop/services/cards/shop_bundle_card.h"
#include "meta/shop/services/cards/shop_limited_bundle_card.h"

namespace Brackenhold::Meta::Shop {

/// The size of a coin pack's card, three to a row.
inline constexpr Vec2 kCoinPackCardSize{330, 470};

CoinPackCard& BuildCoinPackCard(Node& parent, ShopUiLayoutVariant variant);
/// A special one stands out with its tagline's rays and, in its style, a shining border.
ShopBundleCard& BuildBundleCard(Node& parent, ShopUiLayoutVariant variant, bool special);
ShopLimitedBundleCard& BuildLimitedBundleCard(Node& parent, ShopUiLayoutVariant variant);
NoAdsCard& BuildNoAdsCard(Node& parent, ShopUiLayoutVariant variant);
/// One payout of a bundle card.
ShopCardItemInfo& BuildShopCardItemInfo(Node& row);

}  // namespace Brackenhold::Meta::Shop
