/*
 * Fills the daily reward panel and moves its row on when a day is claimed. Showing the panel reads
 * the streak from the shared record, fills the slots with days counted from it and starts the
 * countdown. Two listeners feed it after that: a changed record refreshes the timer, and a claim,
 * heard only while the panel shows, starts the coroutine that slides the row. Element i of
 * `_rewardElements` belongs to slot i, and the shift, the reparenting and the choice of the free
 * slot rely on that.
 */
#include "meta/shop/services/views/daily_reward_view.h"

#include "engine/localization/localization.h"
#include "engine/tween/tweens.h"
#include "foundation/events/game_event_listener.h"
#include "game/util/time_helper.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// How far to the right of the last slot a new day comes in from.
constexpr float kMoveInDistance = 200;

}  // namespace

DailyRewardView::DailyRewardView(Wiring wiring)
    : VexaPanel(Ui::LurbinPanelIds::DAILYREWARD, wiring.frame), _wiring(std::move(wiring)) {}

void DailyRewardView::OnCreated() {
  VexaPanel::OnCreated();
  dailyRewardGameEventListener = &Listen(this, _wiring.dailyRewardGameEvent, &DailyRewardView::OnRecordChanged);
  _dailyRewardGameEventListener = &Listen(this, _wiring.dailyRewardClaimed, &DailyRewardView::OnRewardClaimed);
  // Off until the first show, since the row that a claim moves is filled only then.
  _dailyRewardGameEventListener->SetEnabled(false);
}

void DailyRewardView::OnPanelShow(const Ui::PanelData& /*data*/) {
  Initialize();
  _dailyRewardGameEventListener->SetEnabled(true);
  CountDown();
}

void DailyRewardView::OnPanelHide() { _dailyRewardGameEventListener->SetEnabled(false); }

void DailyRewardView::OnRecordChanged(DailyRewardVariable* variable) {
  UpdateUI(variable);
  // Started anew so that it takes the record's new end; a countdown that is not running is left
  // alone, as the text is already up to date.
  if (_countdown.IsRunning()) CountDown();
}

void DailyRewardView::CountDown() {
  _countdown.Start(*this, [this]() -> std::optional<std::int64_t> {
    UpdateUI(&_wiring.dailyRewardVariable);
    return _wiring.dailyRewardVariable.Value().nextClaimedTimestamp;
  });
}

void DailyRewardView::UpdateUI(DailyRewardVariable* variable) {
  variable->SetAsideIfUnreadable();
  const DailyRewardVariableModel& record = variable->Value();
  _wiring.timerText.SetParameter("value", record.isRewardReady
                                              ? Localization::Translate("Ready")
                                              : Game::TimeHelper::GetRemainTimeStringHMS(record.nextClaimedTimestamp));
}

const RewardPackageModel& DailyRewardView::PackageOfDay(int day) const {
  const std::vector<RewardPackageModel>& packages = _wiring.dailyRewardDatabase.DailyRewards;
  const auto count = static_cast<int>(packages.size());
  // Adding `count` lifts the negative remainder that C++ gives for a negative day: with 7
  // packages, day 9 gives 2 and day -1 gives 6. The list must not be empty, or this divides by
  // zero; Initialize returns before it adds elements in that case.
  return packages[static_cast<std::size_t>((day % count + count) % count)];
}

// Appends to the list, so slots must be filled in ascending order for an element's index to match
// its slot.
DailyRewardElement& DailyRewardView::AddElement(std::size_t slot, int day, bool isCurrent) {
  DailyRewardElement& element = _wiring.rewardElementTemplate(*_wiring.rewardElementsPlacements[slot]);
  element.Initialize(PackageOfDay(day), day, isCurrent);
  _rewardElements.push_back(&element);
  return element;
}

void DailyRewardView::Initialize() {
  _wiring.dailyRewardVariable.SetAsideIfUnreadable();
  const int streak = _wiring.dailyRewardVariable.Value().currentStreak;
  // The streak counts finished days from 0 while the label counts from 1: a streak of 3 reads as
  // 4, and the slots get the 0-based days 3, 4, 5 and so on.
  _wiring.streakText.SetParameter("value", streak + 1);
  UpdateUI(&_wiring.dailyRewardVariable);
  _rewardElements.clear();
  if (_wiring.dailyRewardDatabase.DailyRewards.empty()) return;
  for (std::size_t i = 0; i < _wiring.rewardElementsPlacements.size(); ++i) {
    AddElement(i, static_cast<int>(i) + streak, i == 0);
  }
}

void DailyRewardView::OnRewardClaimed(int /*rewardIndex*/) {
  // A claim during a shift starts no second one, and a row left empty for want of packages has
  // nothing to slide.
  if (!_isAnimating && !_rewardElements.empty()) StartRoutine(AnimateRewardShift());
}

Tween DailyRewardView::CreateShiftSequence() const {
  Tween sequence = Tweens::Sequence(this);
  for (std::size_t i = 0; i < _rewardElements.size(); ++i) {
    // Each day heads for the slot before its own; the first has none and leaves through
    // `outTransform`.
    const Node& target = i == 0 ? _wiring.outTransform : *_wiring.rewardElementsPlacements[i - 1];
    sequence.Join(Tweens::WorldPosition(_rewardElements[i]->GetNode())
                      .To(target.WorldPosition(), _wiring.animationDuration)
                      .SetEase(_wiring.animationEase));
  }
  return sequence;
}

Tween DailyRewardView::CreateMoveInTween(DailyRewardElement& element, Vec2 targetPosition) const {
  return Tweens::WorldPosition(element.GetNode())
      .To(targetPosition, _wiring.animationDuration)
      .SetEase(_wiring.animationEase)
      .SetOwner(&element);
}

Routine DailyRewardView::AnimateRewardShift() {
  _isAnimating = true;
  DailyRewardElement* leaving = _rewardElements.front();
  co_await CreateShiftSequence().Finished();

  // Only now that the slide is over do the nodes change parents: each moves under the slot it has
  // just reached, and the list loses its front so that indices match slots again.
  _rewardElements.erase(_rewardElements.begin());
  leaving->GetNode().Destroy();
  for (std::size_t i = 0; i < _rewardElements.size(); ++i) {
    _rewardElements[i]->GetNode().SetParent(*_wiring.rewardElementsPlacements[i]);
    _rewardElements[i]->GetNode().Stretch();
  }
  if (!_rewardElements.empty()) _rewardElements.front()->ChangeVisualState(true);

  const std::size_t kept = _rewardElements.size();
  if (kept < _wiring.rewardElementsPlacements.size()) {
    // The claim has already moved the streak on.
    const int streak = _wiring.dailyRewardVariable.Value().currentStreak;
    _wiring.streakText.SetParameter("value", streak + 1);
    const Node& slot = *_wiring.rewardElementsPlacements[kept];
    // With five slots and a streak of 3 the row showed days 3 to 7. The claim makes the streak 4
    // and four elements stay, so the new one is day 4 + 4 = 8.
    DailyRewardElement& coming = AddElement(kept, streak + static_cast<int>(kept), false);
    coming.GetNode().SetWorldPosition(slot.WorldPosition() + Vec2(kMoveInDistance, 0));
    // The element was set to the right of its slot just before, which is where this tween starts.
    // The routine does not wait for it to end.
    CreateMoveInTween(coming, slot.WorldPosition());
  }
  _isAnimating = false;
}

void DailyRewardView::DestroyAllRewardElements() {
  // The exchange empties the member before the first node goes, so it holds no pointer to a
  // destroyed element.
  for (DailyRewardElement* element : std::exchange(_rewardElements, {})) element->GetNode().Destroy();
}

}  // namespace Brackenhold::Meta::Shop
