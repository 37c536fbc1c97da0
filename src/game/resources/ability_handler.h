// Keeps the coin price of each ability in step with remote configuration.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::Game {

class AbilityHandler final : public Component {
 public:
  /// An ability that the configuration does not list keeps its price.
  static void SetAbilitiesCost();

 private:
  void OnCreated() override;
};

}  // namespace Brackenhold::Game
