/*
 * Keeps one of two nodes active to match the toggle, and asks for sound and haptics when its value
 * changes. The look follows `stateChanged` from construction on; the feedback is bound between
 * `OnActivated` and `OnDeactivated`.
 */
#include "ui/widgets/toggle_visual_handler.h"

#include "engine/scene/node.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::Ui {

ToggleVisualHandler::ToggleVisualHandler(const Wiring& wiring) : _wiring(wiring) {
  wiring.toggle.stateChanged.Add({this, &ToggleVisualHandler::ShowState});
}

void ToggleVisualHandler::ShowState() {
  _wiring.activeVisual.SetActive(_wiring.toggle.IsOn());
  _wiring.inactiveVisual.SetActive(!_wiring.toggle.IsOn());
}

void ToggleVisualHandler::OnActivated() {
  // Read afresh, so the look is right before any change is raised.
  ShowState();
  _wiring.toggle.onValueChanged.Add({this, &ToggleVisualHandler::HandleToggleValueChanged});
}

void ToggleVisualHandler::OnDeactivated() { _wiring.toggle.onValueChanged.RemoveAllOf(this); }

void ToggleVisualHandler::HandleToggleValueChanged() const {
  RequestHaptic(_wiring.hapticPreset);
  RequestSound(_wiring.clickSound);
}

}  // namespace Brackenhold::Ui
