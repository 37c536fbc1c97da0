// Gives a button a haptic tick.
#pragma once

#include "foundation/feedback/haptic_events.h"
#include "ui/framework/buttons/button_cue.h"

namespace Brackenhold::Ui {

// Fills in ButtonCue's Play with a haptic request, leaving the base to decide between click and
// press.
class HandleButtonHaptic final : public ButtonCue {
 public:
  struct Wiring {
    PlayTrigger playOn = PlayTrigger::OnClick;
    HapticPreset hapticPreset = HapticPreset::LightImpact;
    Button* button = nullptr;
  };

  HandleButtonHaptic() : HandleButtonHaptic(Wiring{}) {}
  explicit HandleButtonHaptic(const Wiring& wiring)
      : ButtonCue(wiring.playOn, wiring.button), _hapticPreset(wiring.hapticPreset) {}

  // Called directly, it requests the haptic at once, past the trigger choice and the usability
  // check of a press.
  void PlayHaptic() const { RequestHaptic(_hapticPreset); }

 private:
  void Play() const override { PlayHaptic(); }

  HapticPreset _hapticPreset;
};

}  // namespace Brackenhold::Ui
