/*
 * Ties the settings switch to the stored haptic setting, and hides it where the device or the
 * remote configuration rules haptics out.
 */
#include "app/sound/haptic_toggle.h"

#include "app/sound/haptic_manager.h"
#include "backend/data/config/haptic_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/scene/node.h"

namespace Brackenhold::App {

using Pelm::Config::RemoteConfigController;

void HapticToggle::HandleObject() {
  // This method runs many times, and the flag keeps it to one listener. That listener stays until
  // destruction, so a fill can also show a switch that is hidden now.
  if (!_isListeningForConfigChanges) {
    RemoteConfigController::OnDataFill->Add({this, &HapticToggle::HandleObject});
    _isListeningForConfigChanges = true;
  }
  _wiring.toggle.GetNode().SetActive(HapticManager::IsHapticAvailable() &&
                                     Pelm::Config::HapticConfigPrefs::CurrentInstance().isEnabled);
}

void HapticToggle::OnActivated() {
  // Set silently and before the listener is added, so that loading the setting does not write it
  // back.
  _wiring.toggle.SetOnSilently(_wiring.hapticStatus.Value());
  _wiring.toggle.onValueChanged.Add({this, &HapticToggle::OnValueChanged});
}

void HapticToggle::OnDeactivated() { _wiring.toggle.onValueChanged.Remove({this, &HapticToggle::OnValueChanged}); }

void HapticToggle::OnDestroyed() { RemoteConfigController::OnDataFill->Remove({this, &HapticToggle::HandleObject}); }

}  // namespace Brackenhold::App
