/*
 * Runs the action at once when no ad is ready or allowed; otherwise it subscribes, shows the ad,
 * and runs the action when the ad closes or fails.
 */
#include "ui/widgets/iv_ads_button.h"

#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ui {

void IvAdsButton::HandleClick() {
  if (!isAdReady() || !AllowedInWinView()) return OnRewarded();
  // The mark and the subscriptions come before the request to show, so that even an immediate
  // answer finds them in place.
  SetAdInProgress(true);
  subscribeToIvClosed->Raise({this, &IvAdsButton::AdClosedCallback});
  subscribeToIvAdError->Raise({this, &IvAdsButton::OnRewardAdError});
  showInterstitialVideoEvent->Raise();
}

bool IvAdsButton::AllowedInWinView() {
  // Without an answer the callback does not run, and an earlier yes would still stand.
  _allowedInWinView = false;
  ivInWinViewAllowedAction->Raise({this, &IvAdsButton::UpdateAllowedInWinView});
  return _allowedInWinView;
}

void IvAdsButton::AdClosedCallback() {
  // Runs while clicks are still held back.
  OnRewarded();
  FinalizeAdClosure();
}

void IvAdsButton::OnRewardAdError(const std::string& errorMessage) {
  MyDebug::Info("Reward Ad Error: {}", errorMessage);
  AdClosedCallback();
}

void IvAdsButton::FinalizeAdClosure() {
  SetAdInProgress(false);
  unsubscribeToIvClosed->Raise({this, &IvAdsButton::AdClosedCallback});
  unsubscribeToIvAdError->Raise({this, &IvAdsButton::OnRewardAdError});
}

}  // namespace Brackenhold::Ui
