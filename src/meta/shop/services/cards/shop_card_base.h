// What every card of the shop has: a buy button for its product and the product's price on it.
#pragma once

#include <string>
#include <string_view>

#include "meta/shop/catalog/bundle_model.h"
#include "meta/shop/services/cards/buy_button.h"
#include "meta/shop/services/cards/shop_price.h"

namespace Brackenhold::Meta::Shop {

class ShopCardBase : public Component {
 public:
  struct Wiring {
    BuyButton& buyButton;
    ShopPrice& price;
  };

  explicit ShopCardBase(const Wiring& wiring) : _base(wiring) {}

  /// Fills the card with the product, which it may show again later for another.
  virtual void Initialize(const BundleModel& bundle) = 0;

  void SetProductId(std::string productId) { _base.buyButton.SetProductId(std::move(productId)); }
  /// In the game's language, the sign after the number, rials in tomans.
  void SetPrice(double priceValue, std::string_view currency);
  void ApplyPriceVisualData(const ShopCardVisualModel* model) { _base.price.ApplyVisualData(model); }

  const std::string& ProductId() const { return _base.buyButton.ProductId(); }

 private:
  Wiring _base;
};

}  // namespace Brackenhold::Meta::Shop
