/*
 * Runs one countdown at a time and, when it ends, dispatches a queued hide request for its own
 * panel id.
 */
#include "ui/framework/auto_dismiss_panel.h"

namespace Brackenhold::Ui {

void AutoDismissPanel::StartAutoDismiss(float dismissTime) {
  StopAutoDismiss();
  if (dismissTime > 0) _autoDismissRoutine = StartRoutine(DismissAfter(dismissTime));
}

Routine AutoDismissPanel::DismissAfter(float seconds) {
  co_await Delay(seconds);
  PanelSignals::HidePopup->Dispatch({PanelId(), PanelHideMode::Queue});
}

}  // namespace Brackenhold::Ui
