// What the shop tells when a purchase has gone through the store.
#pragma once

#include <optional>
#include <string>

#include "foundation/events/game_event.h"

namespace Brackenhold::Meta::Shop {

/// The catalogue's price of a product, for a purchase that reports none of its own.
struct ProductPrice {
  double PriceValue = 0;
  std::string currency;
};

struct CompletedPurchase {
  bool isSuccessful = false;
  /// 0 or less when the store did not say.
  double price = 0;
  /// Blank when the store did not say.
  std::string currency;
  std::optional<ProductPrice> product;
};

inline PerRun<GameEventGeneric<CompletedPurchase>> purchaseCompleteGameEvent;
/// The player has bought the removal of interstitials and banners.
inline PerRun<GameEvent> noAdsPurchasedGameEvent;

}  // namespace Brackenhold::Meta::Shop
