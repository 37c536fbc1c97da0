// The kinds of special offer, and the ways in which the shop shows its products.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Shop {

enum class SpecialOfferType { None, Starter, Rescue, PayerCustom, PersonalizedHint };
LURBIN_ENUM_NAMES(SpecialOfferType, None, Starter, Rescue, PayerCustom, PersonalizedHint);

enum class ShopItemVisibility { AlwaysVisible, Extra };
LURBIN_ENUM_NAMES(ShopItemVisibility, AlwaysVisible, Extra);

/// How the products marked `Extra` are shown.
enum class ShopExtraDisplayMode { AllVisible, CollapsedWithSeeMore, UnlockByEligibility };
LURBIN_ENUM_NAMES(ShopExtraDisplayMode, AllVisible, CollapsedWithSeeMore, UnlockByEligibility);

enum class ShopUiLayoutVariant { Legacy, Redesigned };
LURBIN_ENUM_NAMES(ShopUiLayoutVariant, Legacy, Redesigned);

}  // namespace Brackenhold::Meta::Shop
