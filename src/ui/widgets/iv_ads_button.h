// Puts an interstitial ad in front of a button's action. The action always runs: after the ad, or at once without one.
#pragma once

#include <string>

#include "ui/widgets/ads_button.h"

namespace Brackenhold::Ui {

class IvAdsButton final : public AdsButton {
 public:
  explicit IvAdsButton(const Wiring& wiring) : AdsButton(wiring.button, *ivAdReadyAction) {}

  void SetInteractable(bool isInteractable) { GetButton().SetInteractable(isInteractable); }

 private:
  void HandleClick() override;
  /// Asks the ad layer at each click, as remote configuration may change the answer; without one it is no.
  bool AllowedInWinView();
  void UpdateAllowedInWinView(bool allowed) { _allowedInWinView = allowed; }

  void AdClosedCallback();
  void OnRewardAdError(const std::string& errorMessage);
  void FinalizeAdClosure();

  bool _allowedInWinView = false;
};

}  // namespace Brackenhold::Ui
