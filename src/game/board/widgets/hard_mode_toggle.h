// The switch by which the player turns hard mode on and off.
#pragma once

#include "engine/ui/toggle.h"

namespace Brackenhold::Game::Board {

class HardModeToggle final : public Component {
 public:
  struct Wiring {
    Toggle& toggle;
  };

  explicit HardModeToggle(const Wiring& wiring) : _wiring(wiring) {}

 private:
  /// Shows the stored choice without writing it back.
  void OnActivated() override;
  void OnDeactivated() override;

  static void ToggleHardMode(bool status);

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
