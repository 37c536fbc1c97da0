// The pause panel of a round: resume, leave for the menu, and the quick settings. The screen table adds the app's
// own rows to its list (the haptics switch and the feedback entries), so that the board needs none of its headers.
#pragma once

#include "engine/ui/button.h"
#include "foundation/events/game_event.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

/// Home in a duel round, just before the round is left: the duels queue their lobby for the menu.
inline PerRun<GameEvent> onDuelHomeClicked;

class PauseView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& resumeButton;
    Button& homeButton;
    Button& hardModeGuideButton;
    /// The rows of quick settings.
    Node& settingsList;
  };

  explicit PauseView(const Wiring& wiring);

  Node& SettingsList() const { return _wiring.settingsList; }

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

PauseView& BuildPauseView(Node& parent);

}  // namespace Brackenhold::Game::Board
