#include "meta/shop/services/views/daily_reward_element.h"

#include "engine/core/log.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "ui/framework/panel_signals.h"
#include "ui/kit/button_look.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Meta::Shop {

bool DailyRewardElement::isDailyRewardReady() const { return IsDailyRewardReady(_wiring.dailyRewardVariable); }

void DailyRewardElement::OnCreated() {
  _dailyRewardGameEventListener = &Listen(this, _wiring.dailyRewardGameEvent, &DailyRewardElement::ChangeButtonState);
}

void DailyRewardElement::Initialize(const RewardPackageModel& rewardData, int streakNumber, bool isCurrentItem) {
  if (!_wiring.prizeInfoTemplate) return Log::Error("DailyRewardElement is not properly assigned.");
  _wiring.dayCounterLocalizationParam.SetParameter("value", streakNumber + 1);
  // Shards are shown once the mosaic is open.
  for (const RewardDefinition& reward : Mosaic::MosaicShardRewardAdapter::FilterForDisplay(rewardData.rewards)) {
    if (reward.Resource)
      _wiring.prizeInfoTemplate(_wiring.prizeContainer).SetPrize(reward.Resource->Icon, reward.amount);
  }
  ChangeVisualState(isCurrentItem);
}

void DailyRewardElement::ChangeVisualState(bool isCurrentItem) {
  _isCurrent = isCurrentItem;
  SetColorBackgroundColor(_isCurrent ? _wiring.currentBackgroundColor : _wiring.upcommingBackgroundColor);
  SetColorBordersColor(_isCurrent ? _wiring.currentBorderColor : _wiring.upcommingBackgroundColor);
  // The day to claim is the one "ClaimButton" that a script can tap, wherever the row has moved it.
  _wiring.claimButton.GetNode().SetName(_isCurrent ? "ClaimButton" : "UpcomingDayButton");
  ChangeButtonState();
}

void DailyRewardElement::ChangeButtonState(DailyRewardVariable* /*variable*/) {
  // The claim looks ready only when it is: the current day waiting for midnight and the days to come look switched
  // off, as they still answer a tap (the not-ready message, or nothing).
  const bool claimable = _isCurrent && isDailyRewardReady();
  Ui::Kit::ButtonLook* look = _wiring.claimButton.GetNode().Get<Ui::Kit::ButtonLook>();
  if (look) look->SetDimmed(false);  // so that the colour below is the one that a dimming keeps
  SetColorButtonBackgroundColor(claimable ? _wiring.currentButtonBackgroundColor
                                          : _wiring.upcommingButtonBackgroundColor);
  if (look) look->SetDimmed(!claimable);
  Event<>& clicks = _wiring.claimButton.onClick;
  clicks.RemoveAllOf(this);
  if (!_isCurrent) return clicks.Add({this, &DailyRewardElement::ShowIsNotCorrectDayMessage});
  if (isDailyRewardReady()) return clicks.Add({this, &DailyRewardElement::Claim});
  clicks.Add({this, &DailyRewardElement::ShowNotReadyMessage});
}

void DailyRewardElement::Claim() const {
  if (!isDailyRewardReady()) return;
  _wiring.dailyRewardClaimed.Raise(_wiring.dailyRewardVariable.Value().currentStreak);
}

void DailyRewardElement::ShowNotReadyMessage() const {
  Node& button = _wiring.claimButton.GetNode();
  Ui::PanelSignals::ShowPopupMessage->Dispatch(
      {Ui::MessagePopupIds::TEXTMESSAGEPOPUP,
       Ui::TextMessagePopupData{.message = "Menu/Message/DailyNotReady", .targetPosition = button.WorldPosition()},
       button});
}

}  // namespace Brackenhold::Meta::Shop
