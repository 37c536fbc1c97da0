/*
 * Reads a payout's text subtype as a ShopCatalogType and answers the other questions from that
 * value. All reading of the text happens in GetPayoutType, so spaces, numbers and unknown names
 * are treated alike everywhere. Both public split functions run the same loop and differ only in
 * the kind they look for.
 */
#include "meta/shop/catalog/payout_helper_utils.h"

#include "engine/core/text.h"
#include "engine/localization/localization.h"

namespace Brackenhold::Meta::Shop::PayoutHelperUtils {
namespace {

// A later match overwrites an earlier one, which then lands in neither output: Coin 5, Hint 1,
// Coin 9 gives Coin 9 as found and Hint 1 in the others. The outputs are cleared before the input
// is read, so `others` must not be the same vector as `payouts`.
bool TrySeparate(const std::vector<Payouts>& payouts, ShopCatalogType kind, std::optional<Payouts>& found,
                 std::vector<Payouts>& others) {
  found.reset();
  others.clear();
  for (const Payouts& payout : payouts) {
    if (GetPayoutType(payout.subType) == kind) {
      found = payout;
    } else {
      others.push_back(payout);
    }
  }
  return found.has_value();
}

}  // namespace

ShopCatalogType GetPayoutType(std::string_view subtype) {
  const std::string trimmed = Text::Trim(subtype);
  // "1" reads as Coin, while "99" casts to a value without a member and becomes None. The numbers
  // follow the order of declaration, so moving a member changes what a numeric subtype means.
  if (const std::optional<int> number = Text::ParseInt(trimmed)) {
    const auto value = static_cast<ShopCatalogType>(*number);
    return IsEnumMember(value) ? value : ShopCatalogType::None;
  }
  return ParseEnum<ShopCatalogType>(trimmed).value_or(ShopCatalogType::None);
}

bool IsNoAdsPayout(std::string_view subtype) { return GetPayoutType(subtype) == ShopCatalogType::NoAds; }

bool IsUnlimitedPayout(std::string_view subtype) { return GetPayoutType(subtype) == ShopCatalogType::UnLimitedHeart; }

bool TryGetResourceTypeFromPayoutSubType(std::string_view payoutSubType, Game::ResourceType& resourceType) {
  using Game::ResourceType;
  switch (GetPayoutType(payoutSubType)) {
    case ShopCatalogType::Coin: resourceType = ResourceType::Coin; return true;
    case ShopCatalogType::Heart:
    // Both kinds give Heart, so a caller needs IsUnlimitedPayout to tell a count of hearts from
    // hours.
    case ShopCatalogType::UnLimitedHeart: resourceType = ResourceType::Heart; return true;
    case ShopCatalogType::SkipLevel: resourceType = ResourceType::SkipLevel; return true;
    case ShopCatalogType::RemoveLetter: resourceType = ResourceType::RemoveLetter; return true;
    case ShopCatalogType::Hint: resourceType = ResourceType::Hint; return true;
    default: resourceType = ResourceType::XP; return false;
  }
}

std::string GetPayoutQuntityTextFormat(std::string_view payoutType) {
  if (!IsUnlimitedPayout(payoutType)) return "{0:N0}";
  // A quantity of 2 reads "2 H" in every language but Persian.
  return Localization::Language() == Localization::kPersian ? "{0} س" : "{0} H";
}

bool TrySeparateCoinsPayout(const std::vector<Payouts>& payouts, std::optional<Payouts>& coinsPayout,
                            std::vector<Payouts>& otherPayouts) {
  return TrySeparate(payouts, ShopCatalogType::Coin, coinsPayout, otherPayouts);
}

bool TrySeparateNoAdsPayout(const std::vector<Payouts>& payouts, std::optional<Payouts>& noAdsPayout,
                            std::vector<Payouts>& otherPayouts) {
  return TrySeparate(payouts, ShopCatalogType::NoAds, noAdsPayout, otherPayouts);
}

}  // namespace Brackenhold::Meta::Shop::PayoutHelperUtils
