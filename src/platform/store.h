// The phone's store, which sells the shop's products for money and takes the payment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enum_names.h"

namespace Brackenhold::Platform {

/// A product as the store lists it.
struct StoreProduct {
  std::string id;
  /// Pairs of a language code ("en", "fa") and the title in it; the store shows the one of the phone's language,
  /// else the first.
  std::vector<std::pair<std::string, std::string>> titles;
  /// A decimal text, which keeps its scale ("290000.00000").
  std::string price;
  /// A currency code such as "USD" or "IRR".
  std::string currency;
  /// Bought again and again, as coins are; a product that stays owned is not.
  bool consumable = true;
};

enum class PurchaseResult { Purchased, Cancelled, Failed };
LURBIN_ENUM_NAMES(PurchaseResult, Purchased, Cancelled, Failed);

struct PurchaseAnswer {
  PurchaseResult result = PurchaseResult::Failed;
  std::string productId;
  /// What the store charged, as it lists the product.
  std::string price;
  std::string currency;
  /// Why the purchase failed; blank otherwise.
  std::string error;
};

class IStore {
 public:
  /// No error and the products that the store sells, of those it was asked about; or why it sells nothing now.
  using InitializeAnswer = std::function<void(std::optional<std::string> error, std::vector<StoreProduct> products)>;
  using PurchaseDone = std::function<void(const PurchaseAnswer&)>;

  virtual ~IStore() = default;

  /// Asks the store for `products`. `onAnswer` is called once, on the main thread and never inside this call.
  /// `serviceName` is the store that the game's configuration names.
  virtual void Initialize(std::string serviceName, std::vector<StoreProduct> products, InitializeAnswer onAnswer) = 0;
  /// Since the last answer without an error.
  virtual bool IsInitialized() const = 0;
  /// Shows the store's own sheet for `productId`, on which the player pays or cancels. `onDone` is called once, on
  /// the main thread and never inside this call.
  virtual void Purchase(const std::string& productId, PurchaseDone onDone) = 0;
};

}  // namespace Brackenhold::Platform
