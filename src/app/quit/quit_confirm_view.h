// Asks before the back key ends the game.
#pragma once

#include "engine/ui/button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

// A panel whose buttons either request the end of the game or hide the panel, connected between
// activation and deactivation.
class QuitConfirmView final : public Ui::VexaPanel {
 public:
  // Holds the buttons by reference, so they must outlive the view.
  struct Wiring {
    Ui::PanelFrame frame;
    Button& confirmButton;
    Button& cancelButton;
  };

  explicit QuitConfirmView(const Wiring& wiring)
      : VexaPanel(Ui::LurbinPanelIds::QUITCONFIRMVIEW, wiring.frame), _wiring(wiring) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  static void OnConfirm();
  void OnCancel() { Hide(); }

  Wiring _wiring;
};

QuitConfirmView& BuildQuitConfirmView(Node& parent);

}  // namespace Brackenhold::App
