// The price on a card's buy button, in the card's style.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/ui/shape.h"
#include "meta/shop/services/cards/shop_card_visual_model.h"

namespace Brackenhold::Meta::Shop {

class ShopPrice final : public Component {
 public:
  struct Wiring {
    /// Shows the price through its parameter "value".
    LocalizedLabel& localization;
    Shape& background;
    /// The lip that the button stands on.
    Shape& border;
    Label& text;
  };

  explicit ShopPrice(const Wiring& wiring) : _wiring(wiring) {}

  /// Isolated left to right, so that a Persian button too keeps the number before its sign.
  void SetPrice(const std::string& price) { _wiring.localization.SetParameter("value", "\u2066" + price + "\u2069"); }
  /// Nothing without a model.
  void ApplyVisualData(const ShopCardVisualModel* model);

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Shop
