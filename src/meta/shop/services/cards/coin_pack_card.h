// A pack of coins: its pile, how many, and its price.
#pragma once

#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "meta/shop/catalog/shop_sprite_data_base.h"
#include "meta/shop/services/cards/shop_card_base.h"

namespace Brackenhold::Meta::Shop {

class CoinPackCard final : public ShopCardBase {
 public:
  struct Wiring {
    ShopCardBase::Wiring base;
    Label& quantity;
    Picture& icon;
    /// The pile by quantity; without it, or when it has none, the product's own icon.
    const ShopSpriteDataBase* iconData = nullptr;
    Shape& background;
    Shape* border = nullptr;
  };

  explicit CoinPackCard(const Wiring& wiring) : ShopCardBase(wiring.base), _wiring(wiring) {}

  void Initialize(const BundleModel& bundle) override;
  void ApplyVisualData(const ShopCardVisualModel* model);

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Shop
