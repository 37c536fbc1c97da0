// Two example guesses that show what hard mode asks: a green letter stays where it is, and an orange one is used again.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "game/board/views/example_row.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class HardModeGuideView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& gotItButton;
    /// One for each example.
    std::vector<GuessExample> wordLetterCells;
  };

  explicit HardModeGuideView(Wiring wiring);

  /// The examples of a language, row by row.
  static const std::vector<GuessFeedback>& Examples(bool persian);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& /*data*/) override { InitializeExample(); }
  void OnPanelHide() override { Unwire(); }

  void InitializeExample();
  void HideOnClick() { Hide(); }
  void Unwire();

  Wiring _wiring;
};

Ui::VexaPanel& BuildHardModeGuideView(Node& parent);

}  // namespace Brackenhold::Game::Board
