/*
 * Shows a reward's sprite and writes its amount through a text format chosen by the payout
 * subtype; the short form of SetData uses the format for "Coin".
 */
#include "meta/shop/widgets/shop_resource_reward.h"

#include "engine/core/format.h"
#include "meta/shop/catalog/payout_helper_utils.h"

namespace Brackenhold::Meta::Shop {

void ShopResourceReward::SetData(const Sprite& icon, int amount, std::string_view payoutSubType) {
  _wiring.icon.SetSprite(icon);
  _wiring.amountText.SetText(Format(PayoutHelperUtils::GetPayoutQuntityTextFormat(payoutSubType), amount));
}

void ShopResourceReward::SetData(const Sprite& icon, int amount) { SetData(icon, amount, "Coin"); }

}  // namespace Brackenhold::Meta::Shop
