/*
 * Decides with pure functions whether extra products are shown. Enough purchases, the removal of
 * ads or a high enough journey level make the player eligible. That answer then meets the display
 * mode and the product's visibility, which settle whether a product is listed, folded away or
 * announced by a "see more" entry.
 */
#include "meta/shop/catalog/shop_extra_product_eligibility.h"

#include <algorithm>
#include <limits>

#include "engine/core/text.h"

namespace Brackenhold::Meta::Shop::ShopExtraProductEligibility {

// A requirement below 1 is never met, so a configured 0 closes this route instead of opening it to
// everyone.
bool IsPurchaseCountRequirementMet(int completedPurchaseCount, int requiredPurchaseCount) {
  return requiredPurchaseCount >= 1 && std::max(0, completedPurchaseCount) >= requiredPurchaseCount;
}

bool IsPurchaseRequirementMet(int completedPurchaseCount, int requiredPurchaseCount, bool hasNoAdsEntitlement) {
  return hasNoAdsEntitlement || IsPurchaseCountRequirementMet(completedPurchaseCount, requiredPurchaseCount);
}

bool IsJourneyRequirementMet(int currentJourneyLevel, int minimumJourneyLevel) {
  return minimumJourneyLevel >= 1 && std::max(0, currentJourneyLevel) >= minimumJourneyLevel;
}

bool CanShowExtraProducts(bool purchaseRequirementMet, int currentJourneyLevel, int minimumJourneyLevel) {
  return purchaseRequirementMet || IsJourneyRequirementMet(currentJourneyLevel, minimumJourneyLevel);
}

ShopItemVisibility GetItemVisibility(std::string_view sku, const std::vector<MetaData>* metadata) {
  // A product without a rule stays visible, so a gap in the configuration hides nothing.
  if (Text::IsBlank(sku) || !metadata) return ShopItemVisibility::AlwaysVisible;
  const auto entry =
      std::ranges::find_if(*metadata, [sku](const MetaData& m) { return Text::EqualsIgnoreCase(m.id, sku); });
  return entry == metadata->end() ? ShopItemVisibility::AlwaysVisible : entry->visibility;
}

bool ShouldIncludeProduct(ShopExtraDisplayMode displayMode, ShopItemVisibility visibility,
                          bool eligibilityRequirementMet) {
  return displayMode == ShopExtraDisplayMode::AllVisible || visibility == ShopItemVisibility::AlwaysVisible ||
         eligibilityRequirementMet;
}

bool ShouldShowEntry(ShopExtraDisplayMode displayMode, ShopItemVisibility visibility, bool isExpanded,
                     bool eligibilityRequirementMet) {
  // Only the collapsed mode folds entries here; in `UnlockByEligibility` it is
  // `ShouldIncludeProduct` that holds extras back.
  return displayMode != ShopExtraDisplayMode::CollapsedWithSeeMore || visibility == ShopItemVisibility::AlwaysVisible ||
         (isExpanded && eligibilityRequirementMet);
}

bool ShouldShowSeeMore(ShopExtraDisplayMode displayMode, bool hasExtraContent, bool isExpanded,
                       bool eligibilityRequirementMet) {
  // Without eligibility the entry would expand to nothing, as `ShouldShowEntry` asks for it too.
  return displayMode == ShopExtraDisplayMode::CollapsedWithSeeMore && hasExtraContent && eligibilityRequirementMet &&
         !isExpanded;
}

int IncrementPurchaseCount(int completedPurchaseCount) {
  const int count = std::max(0, completedPurchaseCount);
  // Adding 1 to the maximum would be signed overflow, which is undefined.
  return count == std::numeric_limits<int>::max() ? count : count + 1;
}

}  // namespace Brackenhold::Meta::Shop::ShopExtraProductEligibility
