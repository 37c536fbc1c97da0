// The settings switch of sound, bound to its saved setting.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/toggle.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::App {

class SoundToggle final : public Component {
 public:
  struct Wiring {
    Toggle& toggle;
    BoolVariable& soundStatus;
  };

  explicit SoundToggle(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnValueChanged(bool isOn) const { _wiring.soundStatus.SetValue(isOn); }

  Wiring _wiring;
};

}  // namespace Brackenhold::App
