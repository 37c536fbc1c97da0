// Makes a button open a panel.
#pragma once

#include "engine/ui/button.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Ui {

class ViewOpenerButton final : public Component {
 public:
  struct Wiring {
    Button& vexaButton;
    LurbinPanelIdsEnum viewId;
  };

  explicit ViewOpenerButton(const Wiring& wiring) : _wiring(wiring) {}

  /// Despite the name, it opens whichever panel was given.
  void ShowTutorialView() const { PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::ToId(_wiring.viewId)}); }

 private:
  void OnActivated() override { _wiring.vexaButton.onClick.Add({this, &ViewOpenerButton::ShowTutorialView}); }
  void OnDeactivated() override { _wiring.vexaButton.onClick.Remove({this, &ViewOpenerButton::ShowTutorialView}); }

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
