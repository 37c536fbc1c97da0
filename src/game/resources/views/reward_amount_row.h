// The icon and the amount of one reward.
#pragma once

#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

class RewardAmountRow final : public Component {
 public:
  struct Wiring {
    Picture& icon;
    Label& amountText;
  };

  explicit RewardAmountRow(const Wiring& wiring) : _wiring(wiring) {}

  /// A type that the game does not know, as a server may send, leaves the icon as it is.
  void SetRewardAmountRow(Game::ResourceType type, int amount);

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Game
