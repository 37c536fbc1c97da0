#include "ui/framework/buttons/handle_button_on_click_animation.h"

namespace Brackenhold::Ui {

void HandleButtonOnClickAnimation::PlayAnimation() {
  if (_button && _button->IsUsable()) StartAnimation(AnimateClick());
}

void HandleButtonOnClickAnimation::OnCreated() {
  ButtonScaleAnimation::OnCreated();
  if (_button) _button->onClick.Add({this, &HandleButtonOnClickAnimation::PlayAnimation});
}

Routine HandleButtonOnClickAnimation::AnimateClick() {
  co_await AnimateScale(_wiring.clickedScale, _wiring.clickDuration, _wiring.clickEase);
  co_await AnimateScale(_wiring.normalScale, _wiring.releaseDuration, _wiring.releaseEase);
  if (_wiring.useOvershoot) co_await Overshoot(_wiring.overshootScale, _wiring.overshootDuration, _wiring.releaseEase);
}

}  // namespace Brackenhold::Ui
