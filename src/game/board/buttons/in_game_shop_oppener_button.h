// The coin counter of the board doubles as the way into the shop, once the shop is unlocked.
#pragma once

#include "engine/ui/button.h"

namespace Brackenhold::Game::Board {

class InGameShopOppenerButton final : public Component {
 public:
  struct Wiring {
    Button& button;
  };

  explicit InGameShopOppenerButton(const Wiring& wiring) : _wiring(wiring) {}

  void OnButtonClicked();
  void OpenShop(bool isUnlocked);

 private:
  void OnCreated() override { _wiring.button.onClick.Add({this, &InGameShopOppenerButton::OnButtonClicked}); }
  void OnDestroyed() override { _wiring.button.onClick.RemoveAllOf(this); }

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
