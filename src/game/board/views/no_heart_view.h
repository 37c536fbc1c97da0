// The shortage panel for hearts: while there are none, five more for coins, or not now.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/resources/resource_variable.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class NoHeartView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& rechargeButton;
    Button& notNowButton;
    Label& heartToAddText;
    Label& costText;
  };

  explicit NoHeartView(const Wiring& wiring);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnRechargeClick();
  void RechargeCallback(bool hasCoin);
  void OnNotNowClick() { Hide(); }
  void OnHeartsChanged(ResourceVariable* hearts);
  void Unwire();

  Wiring _wiring;
  int _cost = 0;
  int _heartToAdd = 0;
};

Ui::VexaPanel& BuildNoHeartView(Node& parent);

}  // namespace Brackenhold::Game::Board
