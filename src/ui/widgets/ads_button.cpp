/*
 * Keeps what the ad buttons share: the action to run, the last answer on readiness, and the mark
 * that holds back clicks while an ad is under way.
 */
#include "ui/widgets/ads_button.h"

#include <utility>

namespace Brackenhold::Ui {

void AdsButton::Initialize(Callback onRewarded) {
  // Comes first, as it empties the callback stored next; being virtual, it also clears what a
  // subclass kept.
  DeInitialize();
  _onRewarded = std::move(onRewarded);
  OnInitialize();
  RefreshRewardReady();
}

void AdsButton::DeInitialize() {
  _onRewarded = {};
  _adInProgress = false;
}

bool AdsButton::isAdReady() {
  RefreshRewardReady();
  return _isAdReady;
}

void AdsButton::OnActivated() {
  _button.onClick.Add({this, &AdsButton::OnCLick});
  RefreshRewardReady();
}

void AdsButton::OnDeactivated() {
  _button.onClick.RemoveAllOf(this);
  _adInProgress = false;
}

void AdsButton::OnCLick() {
  if (!_adInProgress) HandleClick();
}

}  // namespace Brackenhold::Ui
