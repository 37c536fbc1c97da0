/*
 * Paints a buy button's background, lip and text in the purchase colours of a card style, when one
 * is given.
 */
#include "meta/shop/services/cards/shop_price.h"

#include "engine/ui/label.h"

namespace Brackenhold::Meta::Shop {

void ShopPrice::ApplyVisualData(const ShopCardVisualModel* model) {
  if (!model) return;
  _wiring.background.SetColor(model->purchaseBackgroundColor);
  _wiring.border.SetLipColor(model->purchaseBorderColor);
  _wiring.text.SetColor(model->purchaseTextColor);
}

}  // namespace Brackenhold::Meta::Shop
