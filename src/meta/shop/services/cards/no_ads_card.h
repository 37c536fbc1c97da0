// The removal of ads: its icon and its price.
#pragma once

#include "engine/ui/picture.h"
#include "meta/shop/services/cards/shop_card_base.h"

namespace Brackenhold::Meta::Shop {

class NoAdsCard final : public ShopCardBase {
 public:
  struct Wiring {
    ShopCardBase::Wiring base;
    Picture& iconBlock;
  };

  explicit NoAdsCard(const Wiring& wiring) : ShopCardBase(wiring.base), _wiring(wiring) {}

  void Initialize(const BundleModel& bundle) override;

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Shop
