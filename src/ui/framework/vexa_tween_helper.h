// The tweens that most screens use. Each only starts one; the caller may keep it, chain on it or put it in a sequence.
#pragma once

#include "engine/tween/tweens.h"

namespace Brackenhold::Ui::VexaTweenHelper {

Tween DoColor(Graphic& graphic, Color targetColor, float duration, Ease ease);
Tween DoFadeMask(Group& group, float targetAlpha, float duration, Ease ease);
/// Changes only the alpha, so a colour set during the fade survives.
Tween DoFadeColor(Graphic& graphic, float targetAlpha, float duration, Ease ease);

Tween AnimateUIBlockPosition(Node& uiBlock, Vec2 targetPosition, float duration, Ease ease = Ease::OutBack);

/// Shakes around where the block stands now, and puts it back there unless the tween is killed.
Tween AnimateUIBlockShake(Node& animateIcon, float duration = 0.5f, float strength = 10, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true, Ease ease = Ease::OutQuart);

/// Scales the block up to its full size (out-back). What it holds takes taps only once it stands there: a tap meant
/// for what was under it must not be taken as the block grows under the finger.
Tween PopIn(Node& block, float duration = 0.3f);

/// Out by `pulseOffset` and back in `pulseDuration`, `cycles` times.
Tween DoPositionPulse(Node& uiBlock, Vec2 pulseOffset, float pulseDuration, int cycles = Tween::kForever,
                      Ease ease = Ease::InOutSine);

}  // namespace Brackenhold::Ui::VexaTweenHelper
