// One payout of a bundle card: its icon and amount, or the words for the removal of ads, on a tile of the card's
// style.
#pragma once

#include <string_view>

#include "engine/render/sprite.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"
#include "meta/shop/services/cards/shop_card_visual_model.h"

namespace Brackenhold::Meta::Shop {

class ShopCardItemInfo final : public Component {
 public:
  struct Wiring {
    Node& root;
    Shape& background;
    Picture& icon;
    Label& amountText;
    Color noAdsBackgroundColor = Color::Hex(0x7A3129);
  };

  explicit ShopCardItemInfo(const Wiring& wiring) : _wiring(wiring) {}

  void SetData(const Sprite& icon, int amount, std::string_view payoutSubType);
  /// A share of the width that the entry was made with; the height stays.
  void SetXSizePercent(float fraction);
  void ApplyVisualData(const ShopCardVisualModel* model);

  bool IsNoAds() const { return _isNoAds; }

 private:
  void OnCreated() override;
  void ApplyColors();

  Wiring _wiring;
  Vec2 _initialSize{0};
  Color _payoutBackgroundColor;
  Color _payoutTextColor;
  Color _noAdsBackgroundColor;
  bool _isNoAds = false;
};

}  // namespace Brackenhold::Meta::Shop
