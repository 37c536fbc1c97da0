/*
 * Links a switch to the hard mode status while active: activation copies the status into the
 * switch, then each change of the switch writes the status.
 */
#include "game/board/widgets/hard_mode_toggle.h"

#include "game/board/hard_mode.h"

namespace Brackenhold::Game::Board {

void HardModeToggle::OnActivated() {
  _wiring.toggle.SetOnSilently(hardModeStatus->Value());
  _wiring.toggle.onValueChanged.Add({this, &HardModeToggle::ToggleHardMode});
}

void HardModeToggle::OnDeactivated() { _wiring.toggle.onValueChanged.Remove({this, &HardModeToggle::ToggleHardMode}); }

void HardModeToggle::ToggleHardMode(bool status) { hardModeStatus->SetValue(status); }

}  // namespace Brackenhold::Game::Board
