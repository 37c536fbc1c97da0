/*
 * Runs the celebration as a tween sequence over a pose that `Init` resets. `PlayAnimation` with a
 * count goes through `Init` first, then control passes from the sequence to `OnShowComplete`, and
 * `HideView` later fades the group and ends in `DeInit`. The running sequence is kept in
 * `_animationSequence`, so a tap can speed it up or end it.
 */
#include "game/board/streak/increase_streak_view.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Game::Board {

void IncreaseStreakView::OnCreated() {
  if (_wiring.fullRectButton) _wiring.fullRectButton->onClick.Add({this, &IncreaseStreakView::OnBackgroundClicked});
  // Remembered before `Init` moves the node under this one, since each later `Init` restores this
  // pose.
  if (Node* held = _wiring.StreakContainerObject) {
    _streakIconPosition = held->WorldPosition();
    _streakIconScale = held->Scale();
  }
  Init(1);
}

void IncreaseStreakView::OnDeactivated() {
  KillTweens();
  _animationSequence = {};
  StopEffect();
}

void IncreaseStreakView::OnDestroyed() {
  if (_wiring.fullRectButton && _wiring.fullRectButton->IsAlive()) {
    _wiring.fullRectButton->onClick.Remove({this, &IncreaseStreakView::OnBackgroundClicked});
  }
  KillTweens();
}

void IncreaseStreakView::KillTweens() const { Tweens::Kill(this); }

void IncreaseStreakView::Init(int currentStreak) {
  // Tweens stop first, as a running one would write over the pose set here.
  KillTweens();
  _animationSequence = {};
  _hasAccelerated = false;
  if (Node* held = _wiring.StreakContainerObject) {
    held->SetParent(GetNode());
    held->SetScale(_streakIconScale);
    held->SetWorldPosition(_streakIconPosition);
  }
  _wiring.canvasGroup.SetOpacity(0);
  _wiring.canvasGroup.SetInteractable(true);
  _wiring.canvasGroup.SetBlocksTouch(true);
  // One mask height down, so the flame starts out of sight and rises to 0.
  _wiring.streakIconObject.SetPosition({0, -_wiring.maskRect.Size().y});
  _wiring.messageText.GetNode().SetScale(0);
  _wiring.streakContainerObject.SetScale(0);
  _wiring.streakContainerText.SetAlpha(0);
  _currentStreak = currentStreak;
  _wiring.preStreakText.SetNumber(currentStreak - 1);
  _wiring.currentStreakText.SetNumber(currentStreak);
  // The new number waits one container height above the old one. With a height of 150 they start
  // at 150 and 0 and roll to 0 and -150.
  _wiring.currentStreakText.GetNode().SetPosition({0, _wiring.streakContainerObject.Size().y});
  _wiring.preStreakText.GetNode().SetPosition({0, 0});
  StopEffect();
}

void IncreaseStreakView::PlayAnimation(int currentStreak) {
  Init(currentStreak);
  PlayAnimation();
}

// Starts from the pose it finds, without a reset. With the default durations the sequence takes
// about 1.87 s.
void IncreaseStreakView::PlayAnimation() {
  KillTweens();
  Node& message = _wiring.messageText.GetNode();
  const float roll = _wiring.streakContainerObject.Size().y;
  const Tween sequence = Tweens::Sequence(this);
  sequence.Append(Tweens::Opacity(_wiring.canvasGroup).To(1, fadeInDuration))
      .AppendCallback({this, [&message] { message.SetScale(1.5f); }})
      .Append(Tweens::Scale(message).To(1, messageScaleDuration).SetEase(messageScaleEase))
      .AppendInterval(messageScaleDuration / 3)
      .Append(Tweens::PositionY(_wiring.streakIconObject).To(0, 0.5f).SetEase(Ease::OutBack))
      .AppendCallback({this, &IncreaseStreakView::PlayEffect})
      .Append(Tweens::Alpha(_wiring.streakContainerText).To(1, messageScaleDuration / 3).SetEase(Ease::OutBack))
      .Append(Tweens::Scale(_wiring.streakContainerObject).To(1, messageScaleDuration).SetEase(Ease::OutBack))
      .AppendInterval(0.2f)
      .Append(Tweens::PositionY(_wiring.preStreakText.GetNode()).To(-roll, 0.3f).SetEase(Ease::InBack))
      .Join(Tweens::PositionY(_wiring.currentStreakText.GetNode()).To(0, 0.3f).SetEase(Ease::InBack))
      .AppendInterval(0.5f)
      .OnComplete({this, &IncreaseStreakView::OnShowComplete});
  _animationSequence = sequence;
  // A call left from an earlier run would cut the new burst short. The flame arrives after about
  // 0.73 s, which leaves the sparks some 1.8 s at normal speed.
  CancelCalls("StopEffect");
  CallLater(2.5, {this, &IncreaseStreakView::StopEffect}, "StopEffect");
}

void IncreaseStreakView::OnBackgroundClicked() {
  if (!_animationSequence.IsActive()) return;
  if (!_hasAccelerated) {
    // The floor of 1 keeps a tap from slowing the animation when `acceleratedTimeScale` is lower.
    _animationSequence.SetTimeScale(std::max(1.0f, acceleratedTimeScale));
    _hasAccelerated = true;
    return;
  }
  _animationSequence.Complete();
}

void IncreaseStreakView::OnShowComplete() {
  // Touches are released before the callback runs, though the view is still visible.
  _wiring.canvasGroup.SetBlocksTouch(false);
  if (OnAnimationComplete) OnAnimationComplete();
  Log::Info("-------------------> Completed");
}

void IncreaseStreakView::HideView() {
  KillTweens();
  _animationSequence = Tweens::Sequence(this)
                           .Append(Tweens::Opacity(_wiring.canvasGroup).To(0, fadeOutDuration))
                           .OnComplete({this, &IncreaseStreakView::DeInit});
}

void IncreaseStreakView::DeInit() {
  KillTweens();
  _animationSequence = {};
  StopEffect();
  _wiring.canvasGroup.SetInteractable(false);
  _wiring.canvasGroup.SetBlocksTouch(false);
}

void IncreaseStreakView::PlayEffect() const {
  _wiring.streakEffect.GetNode().SetActive(true);
  _wiring.streakEffect.Play();
}

void IncreaseStreakView::StopEffect() const {
  _wiring.streakEffect.Stop();
  _wiring.streakEffect.GetNode().SetActive(false);
}

}  // namespace Brackenhold::Game::Board
