// One reward as a picture over its amount: a shop card's payout, a prize on a claim panel or a reward screen.
//
//   ShopResourceReward& coins = BuildShopResourceReward(rewardContainer);
//   coins.SetData(Game::DefinitionOf(Game::ResourceType::Coin).Icon, 250);
#pragma once

#include <string_view>

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Meta::Shop {

class ShopResourceReward final : public Component {
 public:
  struct Wiring {
    Picture& icon;
    Label& amountText;
  };

  explicit ShopResourceReward(const Wiring& wiring) : _wiring(wiring) {}

  /// `payoutSubType` names a kind of the catalogue's payouts: an unlimited heart period counts hours.
  void SetData(const Sprite& icon, int amount, std::string_view payoutSubType);
  /// An amount of coins, or of anything counted as they are.
  void SetData(const Sprite& icon, int amount);

 private:
  Wiring _wiring;
};

/// A tile of a fixed size, for a row, a grid or a ring.
ShopResourceReward& BuildShopResourceReward(Node& parent);

}  // namespace Brackenhold::Meta::Shop
