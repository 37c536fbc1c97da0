// The Marathon streak as it stood when the board came up.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Game::Board {

class StreakDisplay final : public Component {
 public:
  struct Wiring {
    Label& streakTextBlock;
  };

  explicit StreakDisplay(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
