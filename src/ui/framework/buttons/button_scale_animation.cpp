/*
 * Keeps at most one scale tween running on the target and builds the tween pieces that derived
 * animations chain together.
 */
#include "ui/framework/buttons/button_scale_animation.h"

#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

void ButtonScaleAnimation::OnCreated() {
  if (!_animationTarget) _animationTarget = &GetNode();
  _button = GetNode().Get<Button>();
}

void ButtonScaleAnimation::OnDeactivated() {
  _currentAnimation.Kill();
  // A killed tween stops midway, so the normal scale is put back by hand.
  _animationTarget->SetScale(_normalScale);
}

void ButtonScaleAnimation::Play(const Tween& animation) {
  _currentAnimation.Kill();
  // Killed before its first step, a tween leaves the scale alone.
  if (!IsActiveAndEnabled()) return animation.Kill();
  _currentAnimation = animation.SetOwner(this);
}

Tween ButtonScaleAnimation::AnimateScale(Vec2 targetScale, float duration, Curve ease) const {
  return Tweens::Scale(*_animationTarget).To(targetScale, duration).SetEase(ease);
}

Tween ButtonScaleAnimation::AppendOvershoot(const Tween& sequence, Vec2 peak, float duration, Curve ease) const {
  if (duration <= 0) return sequence;
  // Half the time goes each way: a duration of 0.2 means 0.1 to the peak and 0.1 back.
  return sequence.Append(AnimateScale(peak, duration / 2, ease)).Append(AnimateScale(_normalScale, duration / 2, ease));
}

}  // namespace Brackenhold::Ui
