// Plays the short haptic ticks that screens ask for, on phones that have them, under the player's setting and the
// remote switch.
#pragma once

#include "engine/scene/component.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::App {

class HapticManager final : public Component {
 public:
  struct Wiring {
    BoolReference hapticState = true;
    /// Raised whenever the player flips the setting.
    GameEventBool* onHapticToggled = nullptr;
  };

  HapticManager() : HapticManager(Wiring{}) {}
  explicit HapticManager(Wiring wiring) : _wiring(wiring) {}

  /// Only iPhones have the motor that the ticks are made for.
  static bool IsHapticAvailable();
  bool CanPlayHaptics() const;

  void PlayHapticClip(const HapticClip& clip) const;
  void PlayCustomHapticByName(const HapticClip& clip) const { PlayHapticClip(clip); }
  /// Every preset gives the same light tick.
  void PlayHapticPreset(HapticPreset preset) const;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  void InitializeSafe();
  void Initialize();
  void Resync() const;
  void OnHapticToggled(bool /*isOn*/) const { Resync(); }

  Wiring _wiring;
  bool _hapticInitialized = false;
};

}  // namespace Brackenhold::App
