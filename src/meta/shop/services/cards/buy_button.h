// A card's buy button: a click asks for its product to be bought. What follows belongs to the purchase.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "meta/shop/catalog/shop_events.h"

namespace Brackenhold::Meta::Shop {

class BuyButton final : public Component {
 public:
  struct Wiring {
    Button& buyButton;
    ClickBuyProductGameEvent* clickBuyProductGameEvent = nullptr;
  };

  explicit BuyButton(const Wiring& wiring) : _wiring(wiring) {}

  void SetProductId(std::string productId) { _productId = std::move(productId); }
  const std::string& ProductId() const { return _productId; }

 private:
  void OnActivated() override { _wiring.buyButton.onClick.Add({this, &BuyButton::OnClick}); }
  void OnDeactivated() override { _wiring.buyButton.onClick.Remove({this, &BuyButton::OnClick}); }
  void OnClick();

  Wiring _wiring;
  std::string _productId;
};

}  // namespace Brackenhold::Meta::Shop
