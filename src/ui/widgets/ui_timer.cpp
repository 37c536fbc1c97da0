/*
 * Slides a block between its own place and a hidden one, and writes the remaining time on its
 * label.
 */
#include "ui/widgets/ui_timer.h"

#include <utility>

#include "engine/core/date_time.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Ui {
namespace {

constexpr float kSlideSeconds = 0.5f;

}  // namespace

void UITimer::ShowTimer() { Slide(true, Ease::OutBack); }

void UITimer::HideTimerWithAnimation() { Slide(false, Ease::InBack); }

void UITimer::HideTimer() {
  // The place must be stored before the block moves, or a later show would slide to the hidden
  // one.
  CacheInitialPosition();
  _moveTween.Kill();
  _wiring.timerObject.SetPosition(_wiring.hidePosition);
  _isShown = false;
}

void UITimer::UpdateTimerByTick(std::int64_t ticks) {
  _wiring.timerText.SetText(TimeSpan::FromTicks(ticks).ToClockText());
}

Vec2 UITimer::CacheInitialPosition() {
  if (!_initialPosition) _initialPosition = _wiring.timerObject.Position();
  return *_initialPosition;
}

void UITimer::Slide(bool show, Ease ease) {
  // An empty state equals neither value, so the first call passes; a repeated one leaves the
  // running tween alone.
  if (std::exchange(_isShown, show) == show) return;
  const Vec2 shownPosition = CacheInitialPosition();
  const Vec2 target = show ? shownPosition : _wiring.hidePosition;
  _moveTween.Kill();
  _moveTween = VexaTweenHelper::AnimateUIBlockPosition(_wiring.timerObject, target, kSlideSeconds, ease).SetOwner(this);
}

}  // namespace Brackenhold::Ui
