// One day on the daily reward's panel: its number, its rewards and the button that claims it.
#pragma once

#include <functional>

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/shape.h"
#include "meta/shop/rewards/daily_reward_events.h"
#include "meta/shop/rewards/reward_package_model.h"
#include "meta/shop/widgets/prize_info.h"

namespace Brackenhold::Meta::Shop {

class DailyRewardElement final : public Component {
 public:
  struct Wiring {
    /// Builds one reward's widget into the container.
    std::function<PrizeInfo&(Node& parent)> prizeInfoTemplate;
    Node& prizeContainer;
    DailyRewardVariable& dailyRewardVariable;
    DailyRewardGameEvent& dailyRewardGameEvent;
    /// "value" is the day's number.
    LocalizedLabel& dayCounterLocalizationParam;
    Shape& background;
    /// Keeps its colour.
    Shape& innerBorder;
    /// Hollow: its colour is the line's.
    Shape& outerBorder;
    Shape& buttonBackground;
    Button& claimButton;
    Color currentBackgroundColor;
    Color upcommingBackgroundColor;
    Color currentButtonBackgroundColor;
    Color upcommingButtonBackgroundColor;
    Color currentBorderColor;
    /// The claim request, which the hub answers.
    GameEventInt& dailyRewardClaimed;
  };

  explicit DailyRewardElement(Wiring wiring) : _wiring(std::move(wiring)) {}

  bool isDailyRewardReady() const;
  /// `streakNumber` is 0-based; the row counts on past the end of the cycle while the rewards repeat.
  void Initialize(const RewardPackageModel& rewardData, int streakNumber, bool isCurrentItem);
  /// The current day stands out, and only its button claims.
  void ChangeVisualState(bool isCurrentItem);
  void ChangeButtonState(DailyRewardVariable* variable = nullptr);
  void SetColorBackgroundColor(Color color) { _wiring.background.SetColor(color); }
  void SetColorButtonBackgroundColor(Color color) { _wiring.buttonBackground.SetColor(color); }
  void SetColorBordersColor(Color color) { _wiring.outerBorder.SetColor(color); }

  void Claim() const;
  void ShowNotReadyMessage() const;
  /// A day to come does nothing when tapped.
  void ShowIsNotCorrectDayMessage() const {}

  bool IsCurrent() const { return _isCurrent; }

 private:
  void OnCreated() override;

  Wiring _wiring;
  /// Hears the state while the element is active.
  DailyRewardGameEventListener* _dailyRewardGameEventListener = nullptr;
  bool _isCurrent = false;
};

}  // namespace Brackenhold::Meta::Shop
