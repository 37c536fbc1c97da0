// The badge on the board that says hard mode is on.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold::Game::Board {

class HardModeDisplay final : public Component {
 public:
  struct Wiring {
    /// Shown while hard mode is on.
    Node& hardModeTextObject;
  };

  explicit HardModeDisplay(const Wiring& wiring) : _wiring(wiring) {}

  void ToggleHardModeText(bool status) { _wiring.hardModeTextObject.SetActive(status); }

 private:
  void OnCreated() override;
  void OnActivated() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
