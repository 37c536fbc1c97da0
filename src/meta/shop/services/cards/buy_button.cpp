/*
 * Turns a click into a raised event carrying the product id; without an id it logs an error and
 * raises nothing.
 */
#include "meta/shop/services/cards/buy_button.h"

#include "foundation/logging/my_debug.h"

namespace Brackenhold::Meta::Shop {

void BuyButton::OnClick() {
  if (_productId.empty()) return MyDebug::LogError("BuyButton: Product ID is null or empty.");
  if (_wiring.clickBuyProductGameEvent) _wiring.clickBuyProductGameEvent->Raise(_productId);
}

}  // namespace Brackenhold::Meta::Shop
