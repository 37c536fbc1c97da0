// The offer to buy back a Marathon streak that was lost in an earlier run.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/board/views/result_view_data.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class RestoreStreakView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& payCoinSaveStreakButton;
    Button& declineButton;
    /// Its parameters are "streak" and "cost".
    LocalizedLabel& streakAmountParameter;
    Label& costText;
  };

  explicit RestoreStreakView(const Wiring& wiring);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void PaySaveStreakOnClick();
  void RestoreOnClick(bool success);
  void DeclineOnClick();
  void Unwire();

  Wiring _wiring;
  Callback _restoreAction;
  Callback _declineAction;
  int _cost = 0;
  bool _answered = false;
};

Ui::VexaPanel& BuildRestoreStreakView(Node& parent);

}  // namespace Brackenhold::Game::Board
