/*
 * Plays a squeeze when a usable button is pressed and a spring back when it is let go. The press
 * records in `_isSqueezed` whether it played, and the release uses that record up, so one release
 * answers one accepted press.
 */
#include "ui/framework/buttons/handle_button_press_animation.h"

#include <utility>

#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

void HandleButtonPressAnimation::OnPointerPressed(const PointerEvent& /*event*/) {
  // A press on a missing, disabled or non-interactable button clears the flag.
  _isSqueezed = _button && _button->IsEnabled() && _button->IsInteractableSelf();
  if (_isSqueezed) Play(AnimateScale(_wiring.pressedScale, _wiring.pressDuration, _wiring.pressEase));
}

// A button that was switched off while it was held springs back too.
void HandleButtonPressAnimation::OnPointerReleased(const PointerEvent& /*event*/) {
  if (std::exchange(_isSqueezed, false)) Play(ReleaseAnimation());
}

Tween HandleButtonPressAnimation::ReleaseAnimation() const {
  const Tween release =
      Tweens::Sequence(this).Append(AnimateScale(_wiring.normalScale, _wiring.releaseDuration, _wiring.releaseEase));
  if (!_wiring.useOvershoot) return release;
  return AppendOvershoot(release, _wiring.overshootScale, _wiring.overshootDuration, Curve::Linear(0, 0, 1, 1));
}

}  // namespace Brackenhold::Ui
