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
    /// The game's name and the loading word, which are spelled in the game's language.
    Group& tiles;
  };

  explicit SplashScreenView(const Wiring& wiring);

 private:
  void OnCreated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override { _wiring.loadingBlock.StopFlipping(); }
  void OnDeactivated() override;
  /// Opaque now; the show is over, so that the panel manager goes on.
  void CoverAtOnce();
  /// Until the first start's language question has been answered, the splash is only the night behind it: its tiles
  /// would spell a language the player has not chosen, and stand half behind the question.
  void ShowTilesOnceTheLanguageIsChosen();
  void OnLanguageAnswered(bool hasChanged);

  Wiring _wiring;
};

SplashScreenView& BuildSplashScreenView(Node& parent);

}  // namespace Brackenhold::App
