// The panel over the board after a Journey level is won: the guesses used, the prizes, and the ways on.
#pragma once

#include "game/board/views/win_view.h"

namespace Brackenhold::Game::Board {

class JourneyWinView final : public WinView {
 public:
  static constexpr int RankupLevelInterval = 5;

  explicit JourneyWinView(const Wiring& wiring);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnWinActionCompleted() override;
  /// Every fifth Journey win since the Journey was started from the menu.
  bool ShouldRequestRankupPopup(const ProgressionXpAppliedData& data) const override;

  int _journeyLevel = 0;
};

/// Built when the mode asks for it, and gone when it closes.
Ui::VexaPanel& BuildJourneyWinView(Node& parent);

}  // namespace Brackenhold::Game::Board
