// The daily-reward test button: claims the day's reward when it is ready, and shows the streak, the time left until
// the next reward and one indicator for each day.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/shop/rewards/daily_reward_events.h"
#include "meta/shop/services/views/daily_reward_example_indicator.h"

namespace Brackenhold::Samples {

class TestButton final : public Component {
 public:
  struct Wiring {
    Label& timerText;
    Label& streakText;
    /// Without it every redraw logs "DailyRewardVariable is not assigned." and does nothing else.
    Meta::Shop::DailyRewardVariable* dailyRewardVariable = nullptr;
    Meta::Shop::DailyRewardGameEventListener* dailyRewardGameEventListener = nullptr;
    std::vector<Meta::Shop::DailyRewardExampleIndicator*> dailyRewardExampleIndicators;
    GameEventInt& dailyRewardClaimed;
  };

  explicit TestButton(Wiring wiring) : _wiring(std::move(wiring)) {}

  void Initialize();
  void ClaimOnClick();
  /// The state is always read from the variable.
  void UpdateUI(Meta::Shop::DailyRewardVariable* const& rewardVariable);
  std::string GetTimeUntilNextReward() const;
  void UpdateIndicator();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  /// Logs the missing variable; true when it is there.
  bool HasVariable() const;
  const Meta::Shop::DailyRewardVariableModel& Model() const;

  Wiring _wiring;
  Button* _button = nullptr;
};

}  // namespace Brackenhold::Samples
