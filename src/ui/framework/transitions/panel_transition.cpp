/*
 * Runs a show or hide as one tween: the subclass supplies the movement, and the ease, delay, clock
 * and owner are put on it here. The owner is how the kill and complete calls find the tween again.
 */
#include "ui/framework/transitions/panel_transition.h"

#include <utility>

#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

void BaseTransitionComponent::KillCurrentTween() const { Tweens::Kill(this); }

void BaseTransitionComponent::CompleteCurrentTween() const { Tweens::Complete(this); }

void TimedTransitionComponent::PlayShowTransition(Callback onComplete) {
  // Has to come before the new tween gets this same owner, or the kill would take that one too.
  KillCurrentTween();
  Timed(AnimateIn(_show.duration), _show).OnComplete(std::move(onComplete));
}

void TimedTransitionComponent::PlayHideTransition(Callback onComplete) {
  KillCurrentTween();
  // The reset is virtual, so this pointer runs the subclass's own version.
  Timed(AnimateOut(_hide.duration), _hide)
      .OnComplete({this, &TimedTransitionComponent::ResetTransition})
      .OnComplete(std::move(onComplete));
}

Tween TimedTransitionComponent::Timed(const Tween& tween, const Timing& timing) const {
  return tween.SetEase(timing.ease).SetDelay(timing.delay).SetUnscaled(_useUnscaledTime).SetOwner(this);
}

}  // namespace Brackenhold::Ui
