/*
 * Shows the saved sound setting on the switch at activation without firing its change event, then
 * saves what it reports.
 */
#include "app/sound/sound_toggle.h"

namespace Brackenhold::App {

void SoundToggle::OnActivated() {
  _wiring.toggle.SetOnSilently(_wiring.soundStatus.Value());
  _wiring.toggle.onValueChanged.Add({this, &SoundToggle::OnValueChanged});
}

void SoundToggle::OnDeactivated() { _wiring.toggle.onValueChanged.Remove({this, &SoundToggle::OnValueChanged}); }

}  // namespace Brackenhold::App
