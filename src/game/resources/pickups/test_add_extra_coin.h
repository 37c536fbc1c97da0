// Spawns pickups at its own node, for trying them out.
#pragma once

#include "game/resources/pickups/extra_resource_events.h"

namespace Brackenhold::Game {

class TestAddExtraCoin final : public Component {
 public:
  void AddCoin() const { addExtraResourceGameEvent->Raise({ResourceType::Coin, GetNode()}); }
  void AddXp() const { addExtraResourceGameEvent->Raise({ResourceType::XP, GetNode()}); }
};

}  // namespace Brackenhold::Game
