/*
 * Plays a shrink-and-return sequence on each click of a usable button, with an optional overshoot
 * at the end.
 */
#include "ui/framework/buttons/handle_button_on_click_animation.h"

#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

void HandleButtonOnClickAnimation::PlayAnimation() {
  if (_button && _button->IsUsable()) Play(AnimateClick());
}

void HandleButtonOnClickAnimation::OnCreated() {
  // The base goes first, as it looks up the _button used below.
  ButtonScaleAnimation::OnCreated();
  // The subscription outlasts deactivation; while the component is off, the base's Play kills the
  // new tween instead.
  if (_button) _button->onClick.Add({this, &HandleButtonOnClickAnimation::PlayAnimation});
}

Tween HandleButtonOnClickAnimation::AnimateClick() const {
  const Tween click = Tweens::Sequence(this)
                          .Append(AnimateScale(_wiring.clickedScale, _wiring.clickDuration, _wiring.clickEase))
                          .Append(AnimateScale(_wiring.normalScale, _wiring.releaseDuration, _wiring.releaseEase));
  if (!_wiring.useOvershoot) return click;
  return AppendOvershoot(click, _wiring.overshootScale, _wiring.overshootDuration, _wiring.releaseEase);
}

}  // namespace Brackenhold::Ui
