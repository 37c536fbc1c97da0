/*
 * Connects the game's event channels to the ads manager, so that UI code can ask, show and
 * subscribe without knowing the manager. Questions arrive as a callback that is given the answer,
 * show requests go to the manager's checked show methods, and subscriptions are passed on to the
 * ad event hubs. One table pairs channels with handlers and serves both activation and
 * deactivation.
 */
#include "ads/lurbin_ads_manager_helper.h"

#include "ads/ad_hubs.h"
#include "ads/lurbin_ads_manager.h"
#include "backend/data/config/ads_config.h"

namespace Brackenhold::Ads {

// A new channel belongs in this list alone; registering and unregistering both walk it, so they
// cannot drift apart. `visit` must accept channels of different types, which is why the callers
// pass generic lambdas.
template <class Visit>
void LurbinAdsManagerHelper::ForEachChannel(Visit visit) {
  visit(*Ui::ivAdReadyAction, &AnswerIvReady);
  visit(*Ui::rvAdReadyAction, &AnswerRvReady);
  visit(*Ui::ivInWinViewAllowedAction, &AnswerIvInWinViewAllowed);
  visit(*Ui::showInterstitialVideoEvent, &ShowInterstitial);
  // Two channels lead to the same handler, so raising both makes two show requests.
  visit(_wiring.showIVGameEvent, &ShowInterstitial);
  visit(*Ui::showRewardedVideoEvent, &ShowRewarded);
  visit(*Ui::subscribeToReward, &SubscribeToReward);
  visit(*Ui::unsubscribeToReward, &UnsubscribeToReward);
  visit(*Ui::subscribeToRewardClosed, &SubscribeToRewardClosed);
  visit(*Ui::unsubscribeToRewardClosed, &UnsubscribeToRewardClosed);
  visit(*Ui::subscribeToRewardAdError, &SubscribeToRewardAdError);
  visit(*Ui::unsubscribeToRewardAdError, &UnsubscribeToRewardAdError);
  visit(*Ui::subscribeToIvClosed, &SubscribeToIvClosed);
  visit(*Ui::unsubscribeToIvClosed, &UnsubscribeToIvClosed);
  visit(*Ui::subscribeToIvAdError, &SubscribeToIvAdError);
  visit(*Ui::unsubscribeToIvAdError, &UnsubscribeToIvAdError);
}

void LurbinAdsManagerHelper::OnActivated() {
  ForEachChannel([](auto& channel, auto handler) { channel.RegisterListener(handler); });
}

void LurbinAdsManagerHelper::OnDeactivated() {
  // The handlers are static functions, so the pointers here equal those registered and no object
  // is bound to them.
  ForEachChannel([](auto& channel, auto handler) { channel.UnregisterListener(handler); });
}

// Without a live manager the callback is not called at all, so the asker must start from its own
// default answer.
void LurbinAdsManagerHelper::AnswerIvReady(const Delegate<bool>& callback) {
  if (LurbinAdsManager* manager = LurbinAdsManager::Live(); manager && callback) {
    callback(manager->CanShowInterstitialInternal());
  }
}

void LurbinAdsManagerHelper::AnswerRvReady(const Delegate<bool>& callback) {
  if (LurbinAdsManager::Live() && callback) callback(LurbinAdsManager::CanShowRewardVideoInternal());
}

// Answered from configuration alone, so it replies even when no manager is live.
void LurbinAdsManagerHelper::AnswerIvInWinViewAllowed(const Delegate<bool>& callback) {
  if (callback) callback(Pelm::Config::AdsConfigPrefs::CurrentInstance().showInterstitialInWinView);
}

void LurbinAdsManagerHelper::ShowInterstitial() {
  if (LurbinAdsManager* manager = LurbinAdsManager::Live()) return manager->ShowInterstitialVideoInternal();
  // Without a manager the request is refused the same way, so that its requester goes on.
  MiddleEventCaller::OnAdAction().Raise(
      AdActionMetaData(nullptr, AdType::Interstitial, AdAction::FailedShow, AdError::ConfigurationError));
}

// Needs no check for a live manager: the method is static and raises the failed-show record itself
// when refused.
void LurbinAdsManagerHelper::ShowRewarded() { LurbinAdsManager::ShowRewardVideoInternal(); }

// The subscriptions below go to the shared hubs, not to a manager, so they can be made before one
// is live. The caller must unsubscribe with the same callback it subscribed with.
void LurbinAdsManagerHelper::SubscribeToReward(const Callback& callback) { Events::OnRewardReady->Add(callback); }
void LurbinAdsManagerHelper::UnsubscribeToReward(const Callback& callback) { Events::OnRewardReady->Remove(callback); }
void LurbinAdsManagerHelper::SubscribeToRewardClosed(const Callback& callback) {
  Events::OnRewardedAdClosed->Add(callback);
}
void LurbinAdsManagerHelper::UnsubscribeToRewardClosed(const Callback& callback) {
  Events::OnRewardedAdClosed->Remove(callback);
}
// Error callbacks take a text, unlike the reward and closed ones, which take nothing.
void LurbinAdsManagerHelper::SubscribeToRewardAdError(const Delegate<std::string>& callback) {
  Events::OnRewardedAdError->Add(callback);
}
void LurbinAdsManagerHelper::UnsubscribeToRewardAdError(const Delegate<std::string>& callback) {
  Events::OnRewardedAdError->Remove(callback);
}
// The interstitial pairs work like the rewarded ones but have no reward event, so closing is the
// signal to go on.
void LurbinAdsManagerHelper::SubscribeToIvClosed(const Callback& callback) {
  Events::OnInterstitialAdClosed->Add(callback);
}
void LurbinAdsManagerHelper::UnsubscribeToIvClosed(const Callback& callback) {
  Events::OnInterstitialAdClosed->Remove(callback);
}
void LurbinAdsManagerHelper::SubscribeToIvAdError(const Delegate<std::string>& callback) {
  Events::OnInterstitialAdError->Add(callback);
}
void LurbinAdsManagerHelper::UnsubscribeToIvAdError(const Delegate<std::string>& callback) {
  Events::OnInterstitialAdError->Remove(callback);
}

}  // namespace Brackenhold::Ads
