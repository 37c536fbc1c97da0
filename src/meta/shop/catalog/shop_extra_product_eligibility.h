// When the player may see the catalogue's extra products, and how the shop's pages fold them away.
#pragma once

#include <string_view>
#include <vector>

#include "meta/shop/offers/offer_config.h"
#include "meta/shop/offers/offer_types.h"

namespace Brackenhold::Meta::Shop::ShopExtraProductEligibility {

/// The free-coins card is never an extra entry.
inline constexpr ShopItemVisibility FreeGemCardVisibility = ShopItemVisibility::AlwaysVisible;

bool IsPurchaseCountRequirementMet(int completedPurchaseCount, int requiredPurchaseCount);
bool IsPurchaseRequirementMet(int completedPurchaseCount, int requiredPurchaseCount, bool hasNoAdsEntitlement);
bool IsJourneyRequirementMet(int currentJourneyLevel, int minimumJourneyLevel);
bool CanShowExtraProducts(bool purchaseRequirementMet, int currentJourneyLevel, int minimumJourneyLevel);
/// The entry's visibility, its id matched in any case; `AlwaysVisible` without one.
ShopItemVisibility GetItemVisibility(std::string_view sku, const std::vector<MetaData>* metadata);
bool ShouldIncludeProduct(ShopExtraDisplayMode displayMode, ShopItemVisibility visibility,
                          bool eligibilityRequirementMet);
bool ShouldShowEntry(ShopExtraDisplayMode displayMode, ShopItemVisibility visibility, bool isExpanded,
                     bool eligibilityRequirementMet);
bool ShouldShowSeeMore(ShopExtraDisplayMode displayMode, bool hasExtraContent, bool isExpanded,
                       bool eligibilityRequirementMet);
/// Held at the int maximum.
int IncrementPurchaseCount(int completedPurchaseCount);

}  // namespace Brackenhold::Meta::Shop::ShopExtraProductEligibility
