// Turns the wheel's model and its animation into a playable prize wheel: shows the day's eight prizes, starts free and
// paid spins, saves the won prize before the wheel turns, and reports the end of each spin. The claim hub grants the
// saved prize later.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"
#include "meta/shop/services/wheel/prize_spinner_reward_database.h"
#include "meta/shop/services/wheel/prize_spinner_reward_slot_view.h"
#include "meta/shop/wheel/prize_spinner_daily_spin.h"
#include "meta/shop/wheel/prize_spinner_daily_wheel.h"

namespace Brackenhold::Meta::Shop {

/// The screen that hosts it enables interaction while it is shown, charges for a paid spin itself, and listens for
/// `OnSpinFinished`.
class PrizeSpinnerController final : public Component {
 public:
  struct Wiring {
    /// The one on the same node when none is given.
    PrizeSpinnerAnimationController* animationController = nullptr;
    const PrizeSpinnerRewardDatabase* rewardDatabase = nullptr;
    /// The wheel's own free-spin button, if it has one.
    Button* spinButton = nullptr;
    /// Off, every spin is free and none is paid.
    bool oneFreeSpinPerDay = false;
    /// One per segment, in the segments' order.
    std::vector<PrizeSpinnerRewardSlotView*> rewardSlots;
  };

  explicit PrizeSpinnerController(Wiring wiring);

  /// The wheel on show; empty when there is none.
  std::span<const PrizeSpinnerReward> CurrentRewards() const;
  /// The segment of the last spin that started; -1 when none.
  int WinningSegmentIndex() const { return _winningSegmentIndex; }
  /// Also while a won prize waits for its claim: an unclaimed prize blocks the wheel.
  bool IsSpinning() const;
  bool IsFreeSpinAvailable() const;
  /// UTC ticks; 0 without the daily limit.
  std::int64_t NextFreeSpinTimestamp() const;
  bool CanSpin() const { return CanStartSpin() && IsFreeSpinAvailable(); }
  bool CanPaidSpin() const { return CanStartSpin() && !IsFreeSpinAvailable(); }

  /// The free spin.
  bool TrySpin();
  /// A spin that the caller has already paid for; it gives the coins back when this returns false.
  bool TryPaidSpin();
  void SetInteractionEnabled(bool enabled);
  /// Builds and shows the wheel again when the day, the shard prizes or a fault call for it.
  void RefreshRewards();

  /// With the winning segment, once for every spin that started.
  Event<int> OnSpinFinished;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void Check();

  bool CanStartSpin() const;
  void Configure();
  bool TryStartSpin();
  void FinishPendingSpin();
  void RefreshButton() const;
  void Spin() { TrySpin(); }
  bool ShardsAvailable() const;

  Wiring _wiring;
  SubtractiveRandom _random;
  std::optional<PrizeSpinnerRewardSelection::Wheel> _wheel;
  std::optional<std::string> _pendingId;
  bool _isConfigured = false;
  bool _interactionEnabled = true;
  bool _wheelIncludesMosaicShards = false;
  PrizeSpinnerDailySpin _dailySpin;
  PrizeSpinnerDailyWheel _dailyWheel;
  int _winningSegmentIndex = -1;
};

}  // namespace Brackenhold::Meta::Shop
