// Gives a toggle its two looks, its click and its haptic tick.
#pragma once

#include "engine/audio/sound_clip.h"
#include "engine/ui/toggle.h"
#include "foundation/feedback/haptic_events.h"

namespace Brackenhold::Ui {

class ToggleVisualHandler final : public Component {
 public:
  struct Wiring {
    Toggle& toggle;
    Node& activeVisual;
    Node& inactiveVisual;
    SoundClip clickSound;
    HapticPreset hapticPreset = HapticPreset::LightImpact;
  };

  explicit ToggleVisualHandler(const Wiring& wiring);

  void ShowState();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void HandleToggleValueChanged() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
