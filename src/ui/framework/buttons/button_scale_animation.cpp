#include "ui/framework/buttons/button_scale_animation.h"

#include <utility>

#include "engine/core/time.h"

namespace Brackenhold::Ui {

void ButtonScaleAnimation::OnCreated() {
  if (!_animationTarget) _animationTarget = &GetNode();
  _button = GetNode().Get<Button>();
}

void ButtonScaleAnimation::OnDeactivated() {
  StopRoutine(_currentAnimation);
  _animationTarget->SetScale(_normalScale);
}

void ButtonScaleAnimation::StartAnimation(Routine animation) {
  if (!IsActiveAndEnabled()) return;
  StopRoutine(_currentAnimation);
  _currentAnimation = StartRoutine(std::move(animation));
}

Routine ButtonScaleAnimation::AnimateScale(Vec2 targetScale, float duration, Curve ease) {
  const Vec2 start = _animationTarget->Scale();
  for (float elapsed = 0; elapsed < duration;) {
    elapsed += Time::Delta();
    _animationTarget->SetScale(Lerp(start, targetScale, ease.Evaluate(Clamp01(elapsed / duration))));
    co_await NextFrame();
  }
  _animationTarget->SetScale(targetScale);
}

Routine ButtonScaleAnimation::Overshoot(Vec2 peak, float duration, Curve ease) {
  if (duration <= 0) co_return;
  co_await AnimateScale(peak, duration / 2, ease);
  co_await AnimateScale(_normalScale, duration / 2, ease);
}

}  // namespace Brackenhold::Ui
