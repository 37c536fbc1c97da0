// The settings switch of haptics. It is shown only where haptics can play at all.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/toggle.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::App {

class HapticToggle final : public Component {
 public:
  struct Wiring {
    Toggle& toggle;
    BoolVariable& hapticStatus;
  };

  explicit HapticToggle(const Wiring& wiring) : _wiring(wiring) {}

  /// Shows the switch only on a phone with haptics while the remote switch allows them. The settings panel calls it
  /// when it is made and each time it is shown; every configuration fill calls it too.
  void HandleObject();

 private:
  void OnCreated() override { HandleObject(); }
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnValueChanged(bool isOn) const { _wiring.hapticStatus.SetValue(isOn); }

  Wiring _wiring;
  bool _isListeningForConfigChanges = false;
};

}  // namespace Brackenhold::App
