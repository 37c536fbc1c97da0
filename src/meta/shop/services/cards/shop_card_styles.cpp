#include "meta/shop/services/cards/shop_card_styles.h"

#include "ui/kit/theme.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit::Theme;

/// A card of the night's colours whose accent marks its place: the first green, then turquoise and plum.
ShopCardVisualModel Normal(Color accent, Color face) {
  return {.backgroundColor = face,
          .titleColor = kCream,
          .innerBorderColor = accent,
          .payoutBackgroundColor = kDeep.WithAlpha(0.55f),
          .payoutTextColor = kCream,
          .noAdsBackgroundColor = Lip(kRose),
          .taglineBackgroundColor = kGold,
          .taglineTextColor = kInk,
          .purchaseBackgroundColor = kGreen,
          .purchaseBorderColor = Lip(kGreen),
          .purchaseTextColor = kCream};
}

/// Offers stand out in the coins' gold, with a shining border.
ShopCardVisualModel Special(Color face) {
  return {.backgroundColor = face,
          .titleColor = kCream,
          .innerBorderColor = kGold,
          .hasOutterBorder = true,
          .outterBorderColor = kGold,
          .payoutBackgroundColor = kDeep.WithAlpha(0.55f),
          .payoutTextColor = kCream,
          .noAdsBackgroundColor = Lip(kRose),
          .taglineBackgroundColor = kRose,
          .taglineTextColor = kCream,
          .purchaseBackgroundColor = kOrange,
          .purchaseBorderColor = Lip(kOrange),
          .purchaseTextColor = kCream};
}

const ShopCardVisualModelData kRedesigned{
    .shopCardVisualModels = {Normal(kGreen, kCard), Normal(kTurquoise, kCard), Normal(kPlum, kCard),
                             Normal(kGold, kCard), Normal(kRose, kCard), Normal(kOrange, kCard)},
    .specialOfferVisualModel = Special(kSky)};

/// The older look: flat cards whose borders are the lines of the night.
const ShopCardVisualModelData kLegacy{.shopCardVisualModels = {Normal(kLine, kNight)},
                                      .specialOfferVisualModel = Special(kNight)};

}  // namespace

const ShopCardVisualModelData& ShopCardStyles(ShopUiLayoutVariant variant) {
  return variant == ShopUiLayoutVariant::Legacy ? kLegacy : kRedesigned;
}

}  // namespace Brackenhold::Meta::Shop
