/*
 * Keeps a home screen button in step with the stored daily reward record: its day, its time left
 * and its heartbeat. Two paths lead to UpdateUI, the countdown that runs from activation and the
 * event that reports a changed record. The beat depends on several conditions gathered in CanBeat,
 * so code that changes one of them calls RefreshHeartbeatAnimation afterwards instead of starting
 * the tween itself. The entry motion holds the beat back until it completes.
 */
#include "meta/shop/services/views/daily_reward_button.h"

#include "engine/core/log.h"
#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "game/content/unlockable_content.h"
#include "game/util/time_helper.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr float kEntrySeconds = 0.8f;

}  // namespace

bool DailyRewardButton::isDailyRewardReady() const { return IsDailyRewardReady(_wiring.dailyRewardVariable); }

void DailyRewardButton::OnStarted() {
  _unlockableContent = GetNode().Get<Game::UnlockableContent>();
  _wiring.dailyRewardBlock.SetActive(!_unlockableContent || _unlockableContent->ShouldShowContent());
  // Read before the first beat can change it, as each beat returns to this scale. Until _started
  // is set, StopHeartbeatAnimation leaves the icon's scale alone, because there is no measured one
  // to restore.
  if (_wiring.iconBlock) _originalScale = _wiring.iconBlock->Scale();
  _started = true;
  AnimateFromOut();
}

void DailyRewardButton::OnCreated() {
  // Its late tick holds the motion behind panels, which come and go only in frames that run.
  TickOnlyInFramesThatRun();
  dailyRewardGameEventListener = &Listen(this, _wiring.dailyRewardGameEvent, &DailyRewardButton::OnRecordChanged);
}

void DailyRewardButton::OnActivated() {
  _wiring.button.onClick.Add({this, &DailyRewardButton::OpenDailyReward});
  CountDown();
}

void DailyRewardButton::OnDeactivated() {
  Tweens::Kill(this);
  // The entry tween has just been killed and its completion normally clears this flag; left set,
  // it would keep CanBeat false after the next activation.
  _isEntering = false;
  _wiring.button.onClick.Remove({this, &DailyRewardButton::OpenDailyReward});
  StopHeartbeatAnimation();
}

void DailyRewardButton::OnDestroyed() {
  Tweens::Kill(this);
  StopHeartbeatAnimation();
}

void DailyRewardButton::AnimateFromOut() {
  _isEntering = true;
  Node& block = _wiring.dailyRewardBlock;
  // The block's laid-out place is the target of the motion, so it is read before the block is
  // moved out. With a place of (0, 0) and an outPos of (400, 0), the block starts at (400, 0) and
  // returns to (0, 0).
  _currentPos = block.Position();
  block.SetPosition(_currentPos + _wiring.outPos);
  Ui::VexaTweenHelper::AnimateUIBlockPosition(block, _currentPos, kEntrySeconds, Ease::OutBack)
      .SetOwner(this)
      .OnComplete({this, [this] {
                     _isEntering = false;
                     RefreshHeartbeatAnimation();
                   }});
}

bool DailyRewardButton::CanBeat() const {
  // A locked reward's block is hidden, where a beat shows nothing and would only keep the frames coming.
  return _started && IsActiveAndEnabled() && _wiring.dailyRewardBlock.IsActiveInHierarchy() && !_isEntering &&
         isDailyRewardReady();
}

void DailyRewardButton::RefreshHeartbeatAnimation() {
  CanBeat() ? StartHeartbeatAnimation() : StopHeartbeatAnimation();
}

void DailyRewardButton::StartHeartbeatAnimation() {
  // UpdateUI comes through here again and again while the countdown runs; a beat already under way
  // is left to go on rather than started afresh.
  if (!CanBeat() || _heartbeatSequence.IsActive()) return;
  _heartbeatSequence = _stillBehindPanels.Begin(IdleAnimation());
}

void DailyRewardButton::StopHeartbeatAnimation() {
  _heartbeatSequence.Kill();
  _heartbeatSequence = {};
  // A kill can catch the icon in the middle of a beat, so its scale is put back by hand.
  if (_started && _wiring.iconBlock) _wiring.iconBlock->SetScale(_originalScale);
}

Tween DailyRewardButton::IdleAnimation() {
  if (!_wiring.iconBlock) return {};
  Node& icon = *_wiring.iconBlock;
  // With the default 1.2 s and 2 beats, a beat takes 1.2 / (2 * 2) = 0.3 s: 0.09 s to grow and
  // 0.21 s to shrink. Two beats and the pause of 0.36 s make a loop of 0.96 s, not the full 1.2 s.
  const float beat = _wiring.heartbeatDuration / (2.0f * static_cast<float>(_wiring.heartbeatFrequency));
  Tween sequence = Tweens::Sequence(this);
  for (int i = 0; i < _wiring.heartbeatFrequency; ++i) {
    sequence.Append(
        Tweens::Scale(icon).To(_originalScale * _wiring.scaleMultiplier, 0.3f * beat).SetEase(Ease::OutQuad));
    sequence.Append(Tweens::Scale(icon).To(_originalScale, 0.7f * beat).SetEase(Ease::InQuad));
  }
  return sequence.AppendInterval(0.3f * _wiring.heartbeatDuration).SetLoops(-1);
}

void DailyRewardButton::UpdateUI(DailyRewardVariable* rewardVariable) {
  RefreshHeartbeatAnimation();
  rewardVariable->SetAsideIfUnreadable();
  const DailyRewardVariableModel* record = rewardVariable->Load();
  if (!record) {
    // The countdown can come back here many times, so the missing record is logged once for each
    // button.
    if (!std::exchange(_reportedNoRecord, true)) Log::Error("DailyRewardVariable is not assigned.");
    return;
  }
  // The stored streak counts from 0: a streak of 0 shows day 1.
  _wiring.streakText.SetParameter("value", record->currentStreak + 1);
  _wiring.timerText.SetText(record->isRewardReady
                                ? Localization::Translate("Ready")
                                : Game::TimeHelper::GetRemainTimeStringHMS(record->nextClaimedTimestamp));
}

void DailyRewardButton::OnRecordChanged(DailyRewardVariable* rewardVariable) {
  UpdateUI(rewardVariable);
  // A claim moves the end, and with it the times at which the seconds turn.
  if (_countdown.IsRunning()) CountDown();
}

// First in the next frame: the reward's hub makes the record as it starts.
void DailyRewardButton::CountDown() {
  _countdown.Start(*this, [this] { return ShowTimeLeft(); });
}

std::optional<std::int64_t> DailyRewardButton::ShowTimeLeft() {
  UpdateUI(&_wiring.dailyRewardVariable);
  const DailyRewardVariableModel* record = _wiring.dailyRewardVariable.Load();
  // The end that the countdown runs to; without a record it is 0.
  return record ? record->nextClaimedTimestamp : 0;
}

void DailyRewardButton::OpenDailyReward() {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::DAILYREWARD, {}, Ui::PanelShowMode::Stack});
}

void DailyRewardButton::UnlockContent() {
  // The block must be active before the refresh, as CanBeat refuses a hidden one.
  _wiring.dailyRewardBlock.SetActive(true);
  RefreshHeartbeatAnimation();
}

}  // namespace Brackenhold::Meta::Shop
