/*
 * Runs the prize wheel's spins from the draw of the winner to the report of the end.
 * RefreshRewards builds the day's wheel through Configure, and Check calls it again on a timer
 * when the day, the shard prizes or a failed build asks for it. Free and paid spins meet in
 * TryStartSpin, which draws the winner, saves it as pending and only then starts the animation
 * towards that segment. FinishPendingSpin closes the spin after the celebration, a cancel or a
 * deactivation, and `_pendingId` keeps it to one report a spin.
 */
#include "meta/shop/services/wheel/prize_spinner_controller.h"

#include <stdexcept>
#include <utility>

#include "cloud_save/middleware/cloud_save_middleware.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/node.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// Seconds of real time between looks at the day, the shard prizes, a wheel that could not be built and a spin whose
/// saved prize was claimed: none of them tells when it changes.
constexpr double kCheckInterval = 0.5;

}  // namespace

PrizeSpinnerController::PrizeSpinnerController(Wiring wiring)
    : _wiring(std::move(wiring)), _random(static_cast<std::int32_t>(Random::Source().Bits())) {}

void PrizeSpinnerController::OnCreated() {
  if (!_wiring.animationController) _wiring.animationController = GetNode().Get<PrizeSpinnerAnimationController>();
}

void PrizeSpinnerController::OnActivated() {
  if (_wiring.spinButton) _wiring.spinButton->onClick.Add({this, &PrizeSpinnerController::Spin});
  if (_wiring.animationController) {
    _wiring.animationController->OnSpinCancelled.Add({this, &PrizeSpinnerController::FinishPendingSpin});
  }
  RefreshRewards();
}

void PrizeSpinnerController::OnDeactivated() {
  if (_wiring.spinButton) _wiring.spinButton->onClick.Remove({this, &PrizeSpinnerController::Spin});
  if (PrizeSpinnerAnimationController* animation = _wiring.animationController) {
    // The handler goes before CancelSpin, so the end of the spin is reported by the direct call
    // below, which also works without an animation controller and does nothing when no spin is
    // pending.
    animation->OnSpinCancelled.Remove({this, &PrizeSpinnerController::FinishPendingSpin});
    animation->CancelSpin();
  }
  FinishPendingSpin();
}

void PrizeSpinnerController::Tick() {
  Check();
  TickAgainIn(kCheckInterval);
}

void PrizeSpinnerController::Check() {
  // A day that changes during a spin, or while its prize is unclaimed, leaves the segments as they
  // are until a later look.
  if (!IsSpinning() && (!_isConfigured || _dailyWheel.IsNewDay())) return RefreshRewards();
  if (!IsSpinning() && _isConfigured && _wiring.rewardDatabase && ShardsAvailable() != _wheelIncludesMosaicShards) {
    return RefreshRewards();
  }
  RefreshButton();
}

std::span<const PrizeSpinnerReward> PrizeSpinnerController::CurrentRewards() const {
  if (!_wheel) return {};
  // The span points into `_wheel`, so it must not be kept across a refresh that replaces or drops
  // the wheel.
  return *_wheel;
}

bool PrizeSpinnerController::IsSpinning() const {
  const PrizeSpinnerAnimationController* animation = _wiring.animationController;
  return PrizeSpinnerPendingReward::HasPending() || (animation && animation->IsSpinning());
}

bool PrizeSpinnerController::IsFreeSpinAvailable() const {
  return !_wiring.oneFreeSpinPerDay || _dailySpin.IsAvailable();
}

std::int64_t PrizeSpinnerController::NextFreeSpinTimestamp() const {
  return _wiring.oneFreeSpinPerDay ? _dailySpin.NextFreeSpinTimestamp() : 0;
}

bool PrizeSpinnerController::CanStartSpin() const {
  const PrizeSpinnerAnimationController* animation = _wiring.animationController;
  // TryStartSpin dereferences `_wheel` on the strength of this check: Configure sets
  // `_isConfigured` only after it has stored a wheel.
  return IsActiveAndEnabled() && _interactionEnabled && _isConfigured && !IsSpinning() && animation &&
         animation->IsActiveAndEnabled() && _wiring.rewardDatabase;
}

void PrizeSpinnerController::SetInteractionEnabled(bool enabled) {
  _interactionEnabled = enabled;
  RefreshButton();
}

bool PrizeSpinnerController::ShardsAvailable() const {
  return _wiring.rewardDatabase && _wiring.rewardDatabase->IsFeatureAvailable();
}

// Showing the wheel.

void PrizeSpinnerController::RefreshRewards() {
  if (IsSpinning()) return;
  const bool shards = ShardsAvailable();
  if (!_isConfigured || !_wheel || _dailyWheel.IsNewDay() || shards != _wheelIncludesMosaicShards) {
    // Cleared first, so that a throw while Configure checks or builds leaves spins refused and
    // makes Check try again.
    _isConfigured = false;
    try {
      Configure();
    } catch (const std::exception& error) {
      _wheel.reset();
      Log::Error("Prize spinner configuration: {}", error.what());
    }
  }
  RefreshButton();
}

void PrizeSpinnerController::Configure() {
  const Wiring& w = _wiring;
  if (!w.animationController || !w.rewardDatabase ||
      std::ssize(w.rewardSlots) != PrizeSpinnerRewardSelection::SegmentCount ||
      w.animationController->SegmentCount() != PrizeSpinnerRewardSelection::SegmentCount) {
    throw std::logic_error("Assign the animation controller, database and eight reward slots.");
  }
  for (const PrizeSpinnerRewardSlotView* slot : w.rewardSlots) {
    if (!slot || !slot->IsConfigured())
      throw std::logic_error("Each spinner reward slot needs an icon and amount text.");
  }
  const PrizeSpinnerRewardDatabase& database = *w.rewardDatabase;
  database.ValidateConfiguration();
  const bool shards = ShardsAvailable();
  _wheel = _dailyWheel.GetOrCreateWheel(database.Rewards(), shards);
  // Slot i, wheel entry i and the animation's segment i are the same place, so the one index drawn
  // in TryStartSpin serves all three.
  for (int i = 0; i < PrizeSpinnerRewardSelection::SegmentCount; ++i) {
    const PrizeSpinnerReward& segment = (*_wheel)[i];
    w.rewardSlots[i]->SetReward(database.GetIcon(segment), segment.amount);
  }
  _wheelIncludesMosaicShards = shards;
  // The old index would point at another prize on the new wheel.
  _winningSegmentIndex = -1;
  _isConfigured = true;
  w.animationController->ResumeIdle();
}

void PrizeSpinnerController::RefreshButton() const {
  if (_wiring.spinButton) _wiring.spinButton->SetInteractable(CanSpin());
}

// Spinning.

bool PrizeSpinnerController::TrySpin() {
  if (!CanStartSpin() || !IsFreeSpinAvailable()) return false;
  const bool started =
      _wiring.oneFreeSpinPerDay ? _dailySpin.TryUse([this] { return TryStartSpin(); }) : TryStartSpin();
  RefreshButton();
  // The spent free spin is worth keeping on the account, so that another device cannot spin it again; without the
  // daily limit nothing was spent.
  if (started && _wiring.oneFreeSpinPerDay) CloudSave::CloudSaveMiddleware::UploadAfterSpinnerSpin();
  return started;
}

// Refused while a free spin is on offer. Unlike TrySpin, it neither spends the daily spin nor
// uploads.
bool PrizeSpinnerController::TryPaidSpin() { return CanPaidSpin() && TryStartSpin(); }

bool PrizeSpinnerController::TryStartSpin() {
  const int index = PrizeSpinnerRewardSelection::SelectWinningIndex(*_wheel, _random);
  _winningSegmentIndex = index;
  std::string id;
  if (PrizeSpinnerPendingReward::TryBegin((*_wheel)[index], id)) {
    // Set before the animation starts, because FinishPendingSpin ignores a call that finds no id.
    _pendingId = id;
    try {
      if (_wiring.animationController->TryPlaySpin(index, {}, {this, &PrizeSpinnerController::FinishPendingSpin})) {
        RefreshButton();
        return true;
      }
    } catch (const std::exception& error) {
      Log::Error("Prize spinner could not start: {}", error.what());
    }
    // A refused or throwing start takes the saved prize back; left in place, it would keep
    // IsSpinning true and block the wheel.
    PrizeSpinnerPendingReward::Remove(id);
    _pendingId.reset();
  }
  _winningSegmentIndex = -1;
  RefreshButton();
  return false;
}

void PrizeSpinnerController::FinishPendingSpin() {
  if (!_pendingId) return;
  // Cleared before the event goes out, so that a listener which deactivates this component cannot
  // cause a second report.
  _pendingId.reset();
  PrizeSpinnerPendingReward::FinishAnimation();
  OnSpinFinished.Raise(_winningSegmentIndex);
  RefreshButton();
}

}  // namespace Brackenhold::Meta::Shop
