// What the shop tells when a purchase has gone through the store.
#pragma once

#include <optional>
#include <string>

#include "foundation/events/game_event.h"
#include "foundation/events/game_event_listener.h"
#include "meta/shop/catalog/product_model.h"

namespace Brackenhold::Meta::Shop {

struct PurchaseModel {
  bool isSuccessful = false;
  std::string itemId;
  /// 0 or less when the store did not say.
  double price = 0;
  /// Blank when the store did not say.
  std::string currency;
  /// The product as the catalogue has it.
  std::optional<ProductModel> product;
};

using OnPurchaseCompleteGameEvent = GameEventGeneric<PurchaseModel>;
using PurchaseCompleteListener = GameEventListenerGeneric<PurchaseModel>;
inline PerRun<OnPurchaseCompleteGameEvent> purchaseCompleteGameEvent;
/// The player has bought the removal of interstitials and banners.
inline PerRun<GameEvent> noAdsPurchasedGameEvent;

}  // namespace Brackenhold::Meta::Shop
