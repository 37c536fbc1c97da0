// The shortage panel for coins: it says where coins come from, and leaving it asks the shop for a special offer.
// The way into the shop waits for the shop's screens.
#pragma once

#include "engine/ui/button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class NoCoinView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& notNowButton;
  };

  explicit NoCoinView(const Wiring& wiring);

  /// Leaving asks, once, for a special offer.
  void Hide() override;

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void HideOnClick() { Hide(); }
  void Unwire();

  Wiring _wiring;
  bool _isClosing = false;
};

Ui::VexaPanel& BuildNoCoinView(Node& parent);

}  // namespace Brackenhold::Game::Board
