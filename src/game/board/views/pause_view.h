// The pause panel of a round: resume, leave for the menu, and the quick settings.
#pragma once

#include "app/sound/haptic_toggle.h"
#include "engine/ui/button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class PauseView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& resumeButton;
    Button& homeButton;
    Button& hardModeGuideButton;
    /// Shown only where haptics can play.
    App::HapticToggle& hapticToggle;
  };

  explicit PauseView(const Wiring& wiring);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnResumeClicked();
  /// The level flow leaves the round; the pause view goes with the board.
  void OnHomeClicked();
  static void OnHardModeGuideClicked();
  void Unwire();

  Wiring _wiring;
};

Ui::VexaPanel& BuildPauseView(Node& parent);

}  // namespace Brackenhold::Game::Board
