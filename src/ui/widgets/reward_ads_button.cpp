/*
 * Plays a rewarded ad on a click and runs the reward only if the flag is set by the time the ad
 * closes. A click subscribes to the grant, the close and the error before it asks for the ad. The
 * close and the error both end in the same cleanup, which undoes the subscriptions and lets clicks
 * through again.
 */
#include "ui/widgets/reward_ads_button.h"

#include <utility>

#include "foundation/logging/my_debug.h"
#include "ui/kit/button_look.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/popups/text_message_popup.h"

namespace Brackenhold::Ui {

void RewardAdsButton::DeInitialize() {
  AdsButton::DeInitialize();
  _onNonInteractableClick = {};
  _rewardFlag = false;
}

void RewardAdsButton::SetInteractable(bool isInteractable, Callback onNonInteractableClick) {
  // Stored before the call below, which reads it to decide whether the button still takes clicks.
  _onNonInteractableClick = std::move(onNonInteractableClick);
  AllowInteraction(isInteractable);
}

void RewardAdsButton::AllowInteraction(bool allowed) {
  _isInteractionAllowed = allowed;
  // A barred button that has a callback for such clicks stays pressable and only looks dimmed;
  // without one it takes no clicks.
  GetButton().SetInteractable(allowed || _onNonInteractableClick);
  if (auto* look = GetButton().GetNode().Get<Ui::Kit::ButtonLook>()) look->SetDimmed(!allowed);
}

void RewardAdsButton::HandleClick() {
  // Checked before readiness, so a click on a barred button never starts an ad or shows the
  // message that none is ready.
  if (!_isInteractionAllowed) {
    if (_onNonInteractableClick) _onNonInteractableClick();
    return;
  }
  if (!isAdReady()) return ShowAdsNotReadyMessage();
  // Each ad starts without a reward, so an earlier one cannot pay for this one.
  _rewardFlag = false;
  SetAdInProgress(true);
  subscribeToReward->Raise({this, &RewardAdsButton::OnRewardGranted});
  subscribeToRewardClosed->Raise({this, &RewardAdsButton::AdClosedCallback});
  subscribeToRewardAdError->Raise({this, &RewardAdsButton::OnRewardAdError});
  showRewardedVideoEvent->Raise();
}

void RewardAdsButton::AdClosedCallback() {
  if (_rewardFlag) {
    OnRewarded();
  } else {
    ShowFullWatchWarningMessage();
  }
  // Must follow the check above, as it clears the flag.
  FinalizeAdClosure();
}

void RewardAdsButton::OnRewardAdError(const std::string& errorMessage) {
  MyDebug::Info("Reward Ad Error: {}", errorMessage);
  // A failed ad gives a message and no reward, unlike the interstitial button, which runs its
  // action on an error too.
  ShowAdsNotReadyMessage();
  FinalizeAdClosure();
}

void RewardAdsButton::FinalizeAdClosure() {
  _rewardFlag = false;
  SetAdInProgress(false);
  // Names the same object and methods as the subscriptions in the click; a new subscription there
  // needs its counterpart here.
  unsubscribeToReward->Raise({this, &RewardAdsButton::OnRewardGranted});
  unsubscribeToRewardClosed->Raise({this, &RewardAdsButton::AdClosedCallback});
  unsubscribeToRewardAdError->Raise({this, &RewardAdsButton::OnRewardAdError});
}

void RewardAdsButton::ShowAdsNotReadyMessage() const {
  const TextMessagePopupData hint{.message = "General/Messages/AdsNotReady", .targetPosition = {0, 200}};
  PanelSignals::ShowPopupMessage->Dispatch({MessagePopupIds::TEXTMESSAGEPOPUP, hint, GetNode()});
}

void RewardAdsButton::ShowFullWatchWarningMessage() const {
  const NotiffMessagePopupData toast{.message = "Warnings/RvNotCompleted", .hideDelay = 1.5f};
  PanelSignals::ShowPopupMessage->Dispatch({MessagePopupIds::NOTIFFMESSAGEPOPUP, toast, GetNode()});
}

}  // namespace Brackenhold::Ui
