// The shortage panel for coins: it says where coins come from and leads to the shop; leaving it without a visit to the
// shop asks the shop for a special offer.
#pragma once

#include "engine/ui/button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class NoCoinView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& shopButton;
    Button& notNowButton;
  };

  explicit NoCoinView(const Wiring& wiring);

  /// Leaving without a visit to the shop asks, once, for a special offer.
  void Hide() override;
  /// Opens the shop over the board.
  void OnClickShopButton();

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void HideOnClick() { Hide(); }
  void Unwire();

  Wiring _wiring;
  bool _isShopOpen = false;
  bool _isClosing = false;
};

Ui::VexaPanel& BuildNoCoinView(Node& parent);

}  // namespace Brackenhold::Game::Board
