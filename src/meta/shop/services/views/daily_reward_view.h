// The daily reward's panel: a row of days from the one the next claim takes, each with its rewards. Claiming the
// first slides it out and the row on by a day.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/ease.h"
#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "meta/shop/services/rewards/daily_reward_database.h"
#include "meta/shop/services/views/daily_reward_element.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Shop {

class DailyRewardView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    /// "value" is the time until the next claim, or "Ready".
    LocalizedLabel& timerText;
    /// "value" is the number of the day that the next claim takes.
    LocalizedLabel& streakText;
    DailyRewardVariable& dailyRewardVariable;
    DailyRewardGameEvent& dailyRewardGameEvent;
    /// The claim request of the current day, which the hub answers too.
    GameEventInt& dailyRewardClaimed;
    DailyRewardDatabase& dailyRewardDatabase;
    /// One slot a day shown; the first is the day the next claim takes.
    std::vector<Node*> rewardElementsPlacements;
    std::function<DailyRewardElement&(Node& slot)> rewardElementTemplate;
    float animationDuration = 0.5f;
    Ease animationEase = Ease::OutCubic;
    /// Where a claimed day leaves to.
    Node& outTransform;
    /// Follows the reading direction.
    Node& headerContainer;
  };

  explicit DailyRewardView(Wiring wiring);

  void Initialize();
  void UpdateUI(DailyRewardVariable* variable);
  void OnRewardClaimed(int rewardIndex);
  void DestroyAllRewardElements();

  const std::vector<DailyRewardElement*>& Elements() const { return _rewardElements; }
  bool IsAnimating() const { return _isAnimating; }

 private:
  void OnCreated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnRecordChanged(DailyRewardVariable* variable);
  /// Writes the time left again at each of its whole seconds; a claim moves the end, and so starts it anew.
  void CountDown();

  Routine AnimateRewardShift();
  Tween CreateShiftSequence() const;
  Tween CreateMoveInTween(DailyRewardElement& element, Vec2 targetPosition) const;
  /// The package of that 0-based day of the streak, which the cycle repeats.
  const RewardPackageModel& PackageOfDay(int day) const;
  DailyRewardElement& AddElement(std::size_t slot, int day, bool isCurrent);

  Wiring _wiring;
  DailyRewardGameEventListener* dailyRewardGameEventListener = nullptr;
  /// Hears the claim request while the panel shows.
  GameEventListenerInt* _dailyRewardGameEventListener = nullptr;
  std::vector<DailyRewardElement*> _rewardElements;
  bool _isAnimating = false;
  Countdown _countdown;
};

DailyRewardView& BuildDailyRewardView(Node& parent);

}  // namespace Brackenhold::Meta::Shop
