// How a home button that opens begins its unlock: the same wait and shake of its lock for every kind of button.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Brackenhold::App {

/// How far the lock falls as it fades, once it has shaken.
inline constexpr float kLockFall = 50;

/// A second after it starts, `lock` shakes; the caller appends the rest. The sequence is named after the button, so
/// that unlocking again starts it afresh.
Tween StartUnlockSequence(Component& button, Node& lock);

}  // namespace Brackenhold::App
