// The shop's own pictures beside its products': the tab's storefront, the gift box of free coins, and the shine that
// runs round a special offer's border.
#pragma once

#include "engine/render/material.h"
#include "ui/kit/art.h"

namespace Brackenhold::Meta::Shop::ShopArt {

/// White, for tinting.
inline constexpr Ui::Kit::Artwork kShopTab{"art/shop/shop_tab.svg"};
inline constexpr Ui::Kit::Artwork kGiftBody{"art/shop/gift_body.svg"};  ///< 8:5.
inline constexpr Ui::Kit::Artwork kGiftLid{"art/shop/gift_lid.svg"};    ///< 16:7.
inline constexpr float kGiftBodyAspect = 128.0f / 80;
inline constexpr float kGiftLidAspect = 128.0f / 56;

/// A band of light that crosses the border now and then: every `_RandomTiming` seconds, after `_Delay` at first.
Material ShineMaterial();

}  // namespace Brackenhold::Meta::Shop::ShopArt
