/*
 * Shows the stored level and XP at once, then animates each announced step from wherever the bar
 * stands. Steps wait in a queue: UpdateUI starts the first, and each finished sequence calls
 * PlayNext, which takes the next or clears the playing flag. The flight of XP icons runs
 * separately, set off by changes of the progression variable.
 */
#include "social/friends/profile/views/player_xp_progress_bar.h"

#include "engine/tween/tweens.h"
#include "foundation/events/game_event_listener.h"

namespace Brackenhold::Social::Friends {

void PlayerXpProgressBar::OnCreated() {
  UpdateInstantProgressBar();
  Listen(this, _wiring.changePlayerXpGameEvent, &PlayerXpProgressBar::UpdateUI);
  Listen(this, _wiring.progressionVariable.onValueSet, &PlayerXpProgressBar::ListenToResourceChanged);
}

// The sequence's callbacks use this component and its slider, so it must not outlive them.
void PlayerXpProgressBar::OnDestroyed() { _progressSequence.Kill(); }

void PlayerXpProgressBar::UpdateInstantProgressBar() {
  _wiring.progressionVariable.SetAsideIfUnreadable();
  const Game::ProgressionDataModel& stored = _wiring.progressionVariable.Value();
  _wiring.progressBar.SetValueSilently(stored.normalizedXp);
  if (_wiring.levelText) _wiring.levelText->SetNumber(stored.level);
  if (_wiring.totalXp)
    _wiring.totalXp->SetText(std::to_string(stored.currentXP) + "/" + std::to_string(stored.currentLevelXp));
}

void PlayerXpProgressBar::ListenToResourceChanged(Game::ProgressionDataModel model) {
  // The flight runs between the old and current values of xpVariable, so a model without one
  // cannot start it.
  if (model.hasLevelup || !model.isAnimateXpAllowed || !model.xpVariable) return;
  StartRoutine(_wiring.mainTransitionAnimation.Animate(model.xpVariable->oldValue, model.xpVariable->currentValue));
}

void PlayerXpProgressBar::UpdateUI(ProgressionStep step) {
  _stepQueue.push_back(std::move(step));
  // While a step plays, new ones just wait; its completion callback picks them up in order of
  // arrival.
  if (!_isPlaying) PlayNext();
}

void PlayerXpProgressBar::PlayNext() {
  if (_stepQueue.empty()) {
    _isPlaying = false;
    return;
  }
  _isPlaying = true;
  // Copied, because pop_front destroys the queued step.
  const ProgressionStep step = _stepQueue.front();
  _stepQueue.pop_front();
  UpdateProgress(step, {this, &PlayerXpProgressBar::PlayNext});
}

void PlayerXpProgressBar::ShowTotal(float value, int total) {
  if (_wiring.totalXp) {
    // The cast cuts the fraction off: 0.33 of 150 is 49.5 and shows as "49/150".
    _wiring.totalXp->SetText(std::to_string(static_cast<int>(static_cast<float>(total) * value)) + "/" +
                             std::to_string(total));
  }
}

void PlayerXpProgressBar::ResetProgress(int level) {
  _wiring.progressBar.SetValueSilently(0);
  if (_wiring.levelText) _wiring.levelText->SetNumber(level);
}

void PlayerXpProgressBar::UpdateProgress(const ProgressionStep& step, Callback onComplete) {
  _progressSequence.Kill();
  _progressSequence = Tweens::Sequence(this);
  Slider& bar = _wiring.progressBar;
  // The total is captured by value because the step is a local of PlayNext, gone before the tween
  // ends.
  const auto fill = [this, &bar, total = step.totalXp](float from, float to) {
    return Tweens::Between(this, from, to, 1.f,
                           [this, &bar, total](float value) {
                             bar.SetValueSilently(value);
                             ShowTotal(value, total);
                           })
        .SetEase(Ease::OutQuad);
  };
  if (bar.Value() > step.normalizedXp) {
    // A level was passed: fill to the end, start the next level empty, then fill to the step.
    _progressSequence.Append(fill(bar.Value(), 1));
    _progressSequence.AppendCallback({this, [this, level = step.level] { ResetProgress(level); }});
    // Starts from a literal 0 because the bar still holds its old value while the sequence is
    // being built. From 0.8 to a step at 0.3, it runs 0.8 to 1, resets, then 0 to 0.3.
    _progressSequence.Append(fill(0, step.normalizedXp));
  } else {
    _progressSequence.AppendInterval(0.8f);
    _progressSequence.Append(fill(bar.Value(), step.normalizedXp));
  }
  _progressSequence.OnComplete(std::move(onComplete));
}

}  // namespace Brackenhold::Social::Friends
