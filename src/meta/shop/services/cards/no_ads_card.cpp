/*
 * Fills the card from its bundle: the first payout's icon, or the former one when there are none.
 */
#include "meta/shop/services/cards/no_ads_card.h"

namespace Brackenhold::Meta::Shop {

void NoAdsCard::Initialize(const BundleModel& bundle) {
  if (!bundle.payouts.empty()) _wiring.iconBlock.SetSprite(bundle.payouts.front().icon);
  SetProductId(bundle.id);
  SetPrice(bundle.PriceValue(), bundle.currency);
}

}  // namespace Brackenhold::Meta::Shop
