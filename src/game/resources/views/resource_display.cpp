/*
 * Keeps a counter in step with its resource variable. A change event runs `UpdateUI`, which stores
 * the state, refreshes the timer and then either starts a flight or writes the amount at once. The
 * countdown has its own loop: `UpdateTimer` asks for the next wake, `Tick` refreshes it, and its
 * end redraws the whole counter.
 */
#include "game/resources/views/resource_display.h"

#include "foundation/clock/wall_clock_seconds.h"
#include "foundation/events/game_event_listener.h"
#include "game/resources/views/resource_display_visibility.h"
#include "game/util/time_helper.h"

namespace Brackenhold::Game {

void ResourceDisplay::OnCreated() {
  if (_wiring.uiTimer) _wiring.uiTimer->HideTimer();
  Listen(this, _wiring.variable.changed, &ResourceDisplay::UpdateUI);
}

void ResourceDisplay::Tick() {
  if (!_wasTimerActive) return;
  UpdateTimer();
  if (!_wasTimerActive) InitializeDisplay();
}

void ResourceDisplay::InitializeDisplay() {
  // Without a previous amount `from` equals `to`, so the balance appears without a new flight.
  _lastDisplayedAmount.reset();
  UpdateUI();
}

void ResourceDisplay::UpdateUI() {
  if (!_wiring.variable.Load()) return;
  _lastState = _wiring.variable.Value();
  const bool isUnlimited = _lastState.IsUnlimited();
  _wiring.icon.SetSprite(isUnlimited ? _wiring.resourceDefinition.UnLimitIcon : _wiring.resourceDefinition.Icon);
  UpdateTimer();

  const int to = _lastState.currentValue;
  // With 5 shown and a new balance of 8, `from` is 5 and 8 is stored at once, before the flight
  // lands. A gain to 10 during that flight then animates from 8.
  const int from = std::exchange(_lastDisplayedAmount, to).value_or(to);
  // Only a time changed, such as the wait for the next heart that a refill ends: the flight still lands on `to`.
  if (!isUnlimited && from == to && _activeAnimation) return;
  const bool animates = !isUnlimited && from < to && IsAnimationVisible();
  // Both flights would use the same animation object, so the old one ends first. Its visuals are
  // kept only if a new flight follows.
  StopActiveAnimation(animates);
  if (animates) {
    _activeAnimation = StartRoutine(AnimateAmountWithoutChangingUI(from, to));
  } else if (isUnlimited) {
    _wiring.resourceAmount.SetText("∞");
  } else {
    _wiring.mainTransitionAnimation.SetAmountValue(to);
  }
}

void ResourceDisplay::UpdateTimer() {
  const std::int64_t endTime = _lastState.IsUnlimited() ? _lastState.unlimitedEndTime : _lastState.regenerateEndTime;
  const std::int64_t remaining = TimeHelper::GetRemainingTimeTicks(endTime);
  // Set before the null check below, so that a counter without a timer widget also redraws when
  // its time is up.
  _wasTimerActive = remaining > 0;
  if (_wasTimerActive) WakeIn(SecondsUntilTheCountdownTurns(endTime));
  if (!_wiring.uiTimer) return;
  if (!_wasTimerActive) return _wiring.uiTimer->HideTimerWithAnimation();
  _wiring.uiTimer->ShowTimer();
  _wiring.uiTimer->UpdateTimerByTick(remaining);
}

bool ResourceDisplay::IsAnimationVisible() const {
  return !ResourceDisplayVisibility::IsBlocked(GetNode(), _wiring.resourceDefinition.Type);
}

// Every newer update stops this routine, so its amount is never stale when it gets to write it.
Routine ResourceDisplay::AnimateAmountWithoutChangingUI(int from, int to) {
  BaseResourceTransitionAnimation* animation = &_wiring.mainTransitionAnimation;
  co_await animation->Animate(from, to);
  animation->CompleteAmountTextAnimation();
  animation->SetAmountValue(to);
}

void ResourceDisplay::StopActiveAnimation(bool preserveVisuals) {
  // The routine is stopped first, so that it cannot resume from the cancelled animation and write
  // its amount.
  StopRoutine(_activeAnimation);
  _wiring.mainTransitionAnimation.CancelAnimation(preserveVisuals);
}

}  // namespace Brackenhold::Game
