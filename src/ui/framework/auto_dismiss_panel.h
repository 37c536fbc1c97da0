// A popup that closes itself a while after its show began.
#pragma once

#include <string_view>

#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Ui {

class AutoDismissPanel : public VexaPanel {
 public:
  struct Wiring {
    std::string_view panelId;
    PanelFrame frame;
    float defaultDismissTime = 3;
  };

  explicit AutoDismissPanel(const Wiring& wiring)
      : VexaPanel(wiring.panelId, wiring.frame), _defaultDismissTime(wiring.defaultDismissTime) {}

  /// Starts the countdown afresh; with no time above 0 the popup stays.
  void StartAutoDismiss(float dismissTime);
  void StartAutoDismiss() { StartAutoDismiss(_defaultDismissTime); }
  void StopAutoDismiss() { StopRoutine(_autoDismissRoutine); }

 protected:
  void OnPanelShow(const PanelData&) override { StartAutoDismiss(); }
  void OnPanelHide() override { StopAutoDismiss(); }
  /// Unlike other panels, it does not unregister its id.
  void OnDestroyed() override {}

 private:
  Routine DismissAfter(float seconds);

  float _defaultDismissTime;
  RoutineHandle _autoDismissRoutine;
};

}  // namespace Brackenhold::Ui
