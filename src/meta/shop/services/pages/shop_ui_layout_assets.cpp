/*
 * Supplies card builders and styles for the two shop layouts and picks the set a page should use.
 * ShopLayoutAssets binds a variant into one builder per card kind, ShopLayouts keeps a set for
 * each variant, and Resolve chooses between them by whether a set is complete.
 */
#include "meta/shop/services/pages/shop_ui_layout_assets.h"

#include "engine/core/per_run.h"
#include "meta/shop/services/cards/shop_card_styles.h"
#include "meta/shop/services/cards/shop_cards_layout.h"
#include "meta/shop/services/free_coins/free_coins_layout.h"

namespace Brackenhold::Meta::Shop {

bool ShopUiLayoutAssets::IsConfigured() const {
  return coinPackCard && normalBundleCard && specialBundleCard && limitedBundleCard && freeGemCard && noAdsCard &&
         visualModelData;
}

// A set with a single empty member is passed over as a whole; members are not mixed between
// layouts. With Legacy asked for and its noAdsCard empty, the redesigned set is returned, or null
// if that has a gap too. The pointer leads into this catalogue.
const ShopUiLayoutAssets* ShopUiLayoutCatalog::Resolve(ShopUiLayoutVariant variant) const {
  const bool legacyFirst = variant == ShopUiLayoutVariant::Legacy;
  const ShopUiLayoutAssets& wanted = legacyFirst ? legacy : redesigned;
  const ShopUiLayoutAssets& other = legacyFirst ? redesigned : legacy;
  if (wanted.IsConfigured()) return &wanted;
  return other.IsConfigured() ? &other : nullptr;
}

ShopUiLayoutAssets ShopLayoutAssets(ShopUiLayoutVariant variant) {
  // `variant` is captured by copy because the builders outlive this call.
  return {.coinPackCard = [variant](Node& parent) -> CoinPackCard& { return BuildCoinPackCard(parent, variant); },
          .normalBundleCard = [variant](Node& parent) -> ShopBundleCard& {
            return BuildBundleCard(parent, variant, /*special=*/false);
          },
          .specialBundleCard = [variant](Node& parent) -> ShopBundleCard& {
            return BuildBundleCard(parent, variant, /*special=*/true);
          },
          .limitedBundleCard = [variant](Node& parent) -> ShopLimitedBundleCard& {
            return BuildLimitedBundleCard(parent, variant);
          },
          .freeGemCard = [variant](Node& parent) -> FreeGemButton& { return BuildFreeCoinsCard(parent, variant); },
          .noAdsCard = [variant](Node& parent) -> NoAdsCard& { return BuildNoAdsCard(parent, variant); },
          .visualModelData = &ShopCardStyles(variant)};
}

const ShopUiLayoutCatalog& ShopLayouts() {
  static const ShopUiLayoutCatalog catalog{.legacy = ShopLayoutAssets(ShopUiLayoutVariant::Legacy),
                                           .redesigned = ShopLayoutAssets(ShopUiLayoutVariant::Redesigned)};
  return catalog;
}

}  // namespace Brackenhold::Meta::Shop
