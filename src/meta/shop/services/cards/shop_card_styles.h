// The shop's card styles: for each layout, one style per position of a normal card and one for special offers.
#pragma once

#include "meta/shop/offers/offer_types.h"
#include "meta/shop/services/cards/shop_card_visual_model.h"

namespace Brackenhold::Meta::Shop {

const ShopCardVisualModelData& ShopCardStyles(ShopUiLayoutVariant variant);

}  // namespace Brackenhold::Meta::Shop
