/*
 * Shows one payout on its tile. SetData settles whether the payout is the removal of ads,
 * ApplyVisualData replaces the stored colours, and both end in ApplyColors, so data and style may
 * come in either order.
 */
#include "meta/shop/services/cards/shop_card_item_info.h"

#include "engine/core/format.h"
#include "engine/localization/localization.h"
#include "game/language/language_events.h"
#include "meta/shop/catalog/payout_helper_utils.h"

namespace Brackenhold::Meta::Shop {

// Records the size and colours the entry was built with, which hold until a style replaces the
// colours.
void ShopCardItemInfo::OnCreated() {
  _initialSize = _wiring.root.Size();
  _payoutBackgroundColor = _wiring.background.GetColor();
  _payoutTextColor = _wiring.amountText.GetColor();
  _noAdsBackgroundColor = _wiring.noAdsBackgroundColor;
}

void ShopCardItemInfo::SetData(const Sprite& icon, int amount, std::string_view payoutSubType) {
  _wiring.icon.SetSprite(icon);
  _isNoAds = PayoutHelperUtils::IsNoAdsPayout(payoutSubType);
  _wiring.amountText.SetRightToLeft(Game::languageVariable->Value().isRTL);
  _wiring.amountText.SetText(_isNoAds ? Localization::Translate("Shop/NoAdsIncluded")
                                      : Format(PayoutHelperUtils::GetPayoutQuntityTextFormat(payoutSubType), amount));
  ApplyColors();
}

void ShopCardItemInfo::SetXSizePercent(float fraction) {
  // Measured from the first size, so repeated calls don't add up: 1000 at 0.5 is 500 each time.
  _wiring.root.SetSize({_initialSize.x * fraction, _initialSize.y});
}

void ShopCardItemInfo::ApplyVisualData(const ShopCardVisualModel* model) {
  if (model) {
    _payoutBackgroundColor = model->payoutBackgroundColor;
    _payoutTextColor = model->payoutTextColor;
    _noAdsBackgroundColor = model->noAdsBackgroundColor;
  }
  ApplyColors();
}

void ShopCardItemInfo::ApplyColors() {
  _wiring.background.SetColor(_isNoAds ? _noAdsBackgroundColor : _payoutBackgroundColor);
  _wiring.amountText.SetColor(_payoutTextColor);
}

}  // namespace Brackenhold::Meta::Shop
