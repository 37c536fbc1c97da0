#include "ui/widgets/iv_ads_button.h"

#include "backend/data/config/ads_config.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ui {

void IvAdsButton::HandleClick() {
  if (!isAdReady() || !Config::AdsConfigPrefs::CurrentInstance().showInterstitialInWinView) return OnRewarded();
  SetAdInProgress(true);
  Ads::subscribeToIvClosed->Raise({this, &IvAdsButton::AdClosedCallback});
  Ads::subscribeToIvAdError->Raise({this, &IvAdsButton::OnRewardAdError});
  Ads::showInterstitialVideoEvent->Raise();
}

void IvAdsButton::AdClosedCallback() {
  OnRewarded();
  FinalizeAdClosure();
}

void IvAdsButton::OnRewardAdError(const std::string& errorMessage) {
  MyDebug::Info("Reward Ad Error: {}", errorMessage);
  AdClosedCallback();
}

void IvAdsButton::FinalizeAdClosure() {
  SetAdInProgress(false);
  Ads::unsubscribeToIvClosed->Raise({this, &IvAdsButton::AdClosedCallback});
  Ads::unsubscribeToIvAdError->Raise({this, &IvAdsButton::OnRewardAdError});
}

}  // namespace Brackenhold::Ui
