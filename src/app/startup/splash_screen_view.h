// The screen that stands from the first frame until the menu is ready, with the loading tiles flipping.
#pragma once

#include "game/board/widgets/lurbin_loading.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

class SplashScreenView final : public Ui::VexaPanel {
 public:
  /// Show data that makes the splash opaque at once, to hide a restart. A splash shown before its scene has first
  /// been drawn covers at once without it, as there is nothing yet to fade in over.
  struct CoverData {};
  static Ui::PanelData Cover() { return CoverData{}; }

  struct Wiring {
    Ui::PanelFrame frame;
    Game::Board::LurbinLoading& loadingBlock;
  };

  explicit SplashScreenView(const Wiring& wiring);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override { _wiring.loadingBlock.StopFlipping(); }
  void OnDeactivated() override;
  /// Opaque now; the show is over, so that the panel manager goes on.
  void CoverAtOnce();

  Wiring _wiring;
};

SplashScreenView& BuildSplashScreenView(Node& parent);

}  // namespace Brackenhold::App
