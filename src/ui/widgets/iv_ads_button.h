// Puts an interstitial ad in front of a button's action. The action always runs: after the ad, or at once without one.
#pragma once

#include <string>

#include "ui/widgets/ads_button.h"

namespace Brackenhold::Ui {

class IvAdsButton final : public AdsButton {
 public:
  explicit IvAdsButton(const Wiring& wiring) : AdsButton(wiring.button, *Ads::ivAdReadyAction) {}

  void SetInteractable(bool isInteractable) { GetButton().SetInteractable(isInteractable); }

 private:
  void HandleClick() override;

  void AdClosedCallback();
  void OnRewardAdError(const std::string& errorMessage);
  void FinalizeAdClosure();
};

}  // namespace Brackenhold::Ui
