// The two faces of free coins: the home's corner button and the card of the shops. Both wait for an `Initialize`.
#pragma once

#include "meta/shop/offers/offer_types.h"
#include "meta/shop/services/free_coins/free_gem_button.h"

namespace Brackenhold::Meta::Shop {

/// "FreeGemButtonMenu", which the home's layout places in its top corner.
FreeGemButton& BuildFreeGemButtonMenu(Node& parent);
FreeGemButton& BuildFreeCoinsCard(Node& parent, ShopUiLayoutVariant variant);

}  // namespace Brackenhold::Meta::Shop
