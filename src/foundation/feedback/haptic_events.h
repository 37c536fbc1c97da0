// How any screen asks for a haptic tick. The haptic manager answers, under the player's settings.
#pragma once

#include <string>

#include "engine/core/enum_names.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::inline Foundation {

enum class HapticPreset {
  None = -1,
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};
LURBIN_ENUM_NAMES(HapticPreset, None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                  RigidImpact, SoftImpact);

/// Names a designed vibration. An empty name is no clip.
struct HapticClip {
  std::string name;
};

using GameEventHapticPresetType = GameEventGeneric<HapticPreset>;
using GameEventListenerHapticPresetType = GameEventListenerOf<HapticPreset>;
using GameEventHapticClip = GameEventGeneric<HapticClip>;
using GameEventListenerHapticClip = GameEventListenerOf<HapticClip>;

inline PerRun<GameEventHapticPresetType> onHapticPresetPlayed;
inline PerRun<GameEventHapticClip> onHapticClipPlayed;

inline void RequestHaptic(HapticPreset preset = HapticPreset::LightImpact) { onHapticPresetPlayed->Raise(preset); }

}  // namespace Brackenhold::inline Foundation
