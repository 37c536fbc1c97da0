// The kinds of payout that a product gives, and how their amounts read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "game/records/resource_type.h"
#include "meta/shop/catalog/product_model.h"

namespace Brackenhold::Meta::Shop {

/// A payout's `subType`, by name.
enum class ShopCatalogType { None, Coin, Heart, SkipLevel, RemoveLetter, Hint, UnLimitedHeart, NoAds };
LURBIN_ENUM_NAMES(ShopCatalogType, None, Coin, Heart, SkipLevel, RemoveLetter, Hint, UnLimitedHeart, NoAds);

namespace PayoutHelperUtils {

/// Any case; a number of a defined value reads too. `None` for anything else.
ShopCatalogType GetPayoutType(std::string_view subtype);
bool IsNoAdsPayout(std::string_view subtype);
bool IsUnlimitedPayout(std::string_view subtype);
/// False for `None` and `NoAds`, leaving `resourceType` XP.
bool TryGetResourceTypeFromPayoutSubType(std::string_view payoutSubType, Game::ResourceType& resourceType);
/// A pattern with one place for the quantity: hours for an unlimited heart period, else "{0:N0}".
std::string GetPayoutQuntityTextFormat(std::string_view payoutType);

/// `coinsPayout` is the last coin payout; `otherPayouts` holds every payout that is no coin, in order.
bool TrySeparateCoinsPayout(const std::vector<Payouts>& payouts, std::optional<Payouts>& coinsPayout,
                            std::vector<Payouts>& otherPayouts);
bool TrySeparateNoAdsPayout(const std::vector<Payouts>& payouts, std::optional<Payouts>& noAdsPayout,
                            std::vector<Payouts>& otherPayouts);

}  // namespace PayoutHelperUtils

}  // namespace Brackenhold::Meta::Shop
