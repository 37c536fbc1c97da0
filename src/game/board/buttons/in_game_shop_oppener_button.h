// Opens the shop over the board from the coin counter, once the shop has unlocked.
#pragma once

#include "engine/ui/button.h"

namespace Brackenhold::Game::Board {

class InGameShopOppenerButton final : public Component {
 public:
  struct Wiring {
    Button& button;
  };

  explicit InGameShopOppenerButton(const Wiring& wiring) : _wiring(wiring) {}

  void OpenShop(bool isUnlocked);

 private:
  void OnActivated() override { _wiring.button.onClick.Add({this, &InGameShopOppenerButton::OnPressed}); }
  void OnDeactivated() override { _wiring.button.onClick.Remove({this, &InGameShopOppenerButton::OnPressed}); }
  void OnPressed();

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
