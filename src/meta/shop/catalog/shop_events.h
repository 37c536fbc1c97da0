// What the shop publishes to its screens, and what they ask of it.
#pragma once

#include <string>

#include "foundation/events/game_event.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/variables/variable.h"
#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/catalog/shop_special_content.h"

namespace Brackenhold::Meta::Shop {

using ShopItemsVariable = VariableGeneric<ShopItemsModel>;
/// The products that the shop shows now.
inline PerRun<ShopItemsVariable> shopItemsVariable;

using OnShopItemsInitialized = GameEventGeneric<ShopItemsVariable*>;
using ShopInitializedItemListener = GameEventListenerGeneric<ShopItemsVariable*>;
/// After every publication of `shopItemsVariable`.
inline PerRun<OnShopItemsInitialized> onShopItemsInitialized;

using OnShopInitializedEventBool = GameEventBool;
using ShopInitializeListenerBool = GameEventListenerBool;
/// True once the shop is ready, false when it failed to start.
inline PerRun<OnShopInitializedEventBool> onShopInitializedEvent;

using ShopSpecialContentTypeVariable = VariableGeneric<ShopSpecialContent>;
/// Whether the shown products include timed ones.
inline PerRun<ShopSpecialContentTypeVariable> shopSpecialContentTypeVariable;

using ShopSpecialContentGameEvent = GameEventGeneric<ShopSpecialContent>;
using ShopSpecialContentListener = GameEventListenerGeneric<ShopSpecialContent>;
/// A change of `shopSpecialContentTypeVariable`.
inline PerRun<ShopSpecialContentGameEvent> shopSpecialContentGameEvent;

using ClickBuyProductGameEvent = GameEventString;
using ClickBuyProductListener = GameEventListenerString;
/// A card's buy button, with the product id.
inline PerRun<ClickBuyProductGameEvent> clickBuyProductGameEvent;

}  // namespace Brackenhold::Meta::Shop
