// The store on the desktop. It sells whatever it is asked about, at the prices it is given, and asks the player on its
// sheet through `ask` when it has one; without `ask` it answers `answer`. Each request and answer goes into the
// journal. Its entry "store" of the settings' "vendors" makes it misbehave: the actions "initialize" and "purchase"
// in `failing` answer with an error and in `hanging` never answer, and `answer` ("purchased", "cancelled" or
// "failed") answers every purchase without a sheet.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/store.h"

namespace Brackenhold::Platform::Desktop {

/// Shows the store's sheet for the product and calls back once: true when the player paid, false when not.
using AskToBuy = std::function<void(const StoreProduct&, std::function<void(bool paid)>)>;

class DesktopStore final : public IStore, public std::enable_shared_from_this<DesktopStore> {
 public:
  explicit DesktopStore(AskToBuy ask = {}) : _ask(std::move(ask)) {}

  void Initialize(std::string serviceName, std::vector<StoreProduct> products, InitializeAnswer onAnswer) override;
  bool IsInitialized() const override { return _isInitialized; }
  void Purchase(const std::string& productId, PurchaseDone onDone) override;

  /// What a player without a sheet to see does; scripts and tests change it.
  PurchaseResult answer = PurchaseResult::Purchased;

 private:
  /// On the next frame.
  static void Answer(const StoreProduct& product, PurchaseResult result, std::string error, const PurchaseDone& onDone);

  AskToBuy _ask;
  std::vector<StoreProduct> _products;
  bool _isInitialized = false;
  /// A sheet is up, or its answer is on its way: the store takes one purchase at a time.
  bool _isPurchasing = false;
};

}  // namespace Brackenhold::Platform::Desktop
