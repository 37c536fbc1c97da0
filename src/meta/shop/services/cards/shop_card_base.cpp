/*
 * Formats an amount and its currency for the language the game has at the call, and hands the
 * result to the card's price.
 */
#include "meta/shop/services/cards/shop_card_base.h"

#include "game/language/language_events.h"
#include "meta/shop/catalog/string_formater_utils.h"

namespace Brackenhold::Meta::Shop {

void ShopCardBase::SetPrice(double priceValue, std::string_view currency) {
  _base.price.SetPrice(StringFormaterUtils::FormatPrice(priceValue, currency, Game::CurrentLanguage(),
                                                        /*symbolOnLeft=*/false, /*convertIrrToToman=*/true));
}

}  // namespace Brackenhold::Meta::Shop
