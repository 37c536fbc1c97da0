/*
 * Fills a card from a bundle and tints it from a visual model, passing the product id and price to
 * the inherited setters.
 */
#include "meta/shop/services/cards/coin_pack_card.h"

#include "engine/ui/label.h"
#include "meta/shop/catalog/string_formater_utils.h"

namespace Brackenhold::Meta::Shop {

void CoinPackCard::Initialize(const BundleModel& bundle) {
  // Only the first payout counts: payouts of 500 and 20 give 500, and a bundle with none gives 0.
  const int quantity = bundle.payouts.empty() ? 0 : bundle.payouts.front().quantity;
  SetProductId(bundle.id);
  _wiring.quantity.SetText(StringFormaterUtils::FormatQuantity(quantity, "", false));
  SetPrice(bundle.PriceValue(), bundle.currency);
  Sprite icon = _wiring.iconData ? _wiring.iconData->GetSpriteByQuantity(quantity) : Sprite();
  _wiring.icon.SetSprite(icon ? icon : bundle.icon);
}

void CoinPackCard::ApplyVisualData(const ShopCardVisualModel* model) {
  // Without a model the card keeps its present colours.
  if (!model) return;
  _wiring.background.SetColor(model->backgroundColor);
  _wiring.quantity.SetColor(model->titleColor);
  if (_wiring.border) _wiring.border->SetColor(model->innerBorderColor);
  ApplyPriceVisualData(model);
}

}  // namespace Brackenhold::Meta::Shop
