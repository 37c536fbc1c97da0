// Buys what a card's buy button asks for through the phone's store, one product at a time, and, once the store says
// it is paid, gives the player its payouts and records the purchase, all in the frame of the store's answer, so that a
// game killed at any moment is never charged without what it bought.
#pragma once

#include <optional>
#include <string>

#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/purchases/purchase_events.h"
#include "meta/shop/rewards/reward_events.h"
#include "platform/store.h"

namespace Brackenhold::Meta::Shop {

class PurchaseHandler final : public Component {
 public:
  struct Wiring {
    ClickBuyProductGameEvent& clickBuyProductGameEvent;
    ClaimRewardGameEvent& claimRewardGameEvent;
    GameEvent& noAdsPurchasedGameEvent;
    GameEventGeneric<PurchaseModel>& purchaseCompleteGameEvent;
  };

  explicit PurchaseHandler(const Wiring& wiring) : _wiring(wiring) {}

  /// The game's own events.
  static Wiring GameWiring();

  /// A purchase waits for the store's answer.
  bool IsPurchasing() const { return _pending.has_value(); }

 private:
  void OnCreated() override;
  void OnBuy(const std::string& productId);
  void OnAnswered(const Platform::PurchaseAnswer& answer);
  void Complete(const BundleModel& product, const Platform::PurchaseAnswer& answer);
  void GrantPayouts(const BundleModel& product);
  /// A one-time product, one that removes ads, or the player's own bundle is bought once and kept.
  static bool StaysOwned(const BundleModel& product);

  Wiring _wiring;
  /// The product on the store's sheet.
  std::optional<BundleModel> _pending;
};

}  // namespace Brackenhold::Meta::Shop
