// Makes a button offer a rewarded ad. Its callback runs only when the player has watched the ad to the end.
#pragma once

#include <string>

#include "ui/widgets/ads_button.h"

namespace Brackenhold::Ui {

///   const auto ad = Ui::Kit::AddAdButton(dialog.actions, "AdButton", {.term = "General/Free"});
///   ad.node.Add<RewardAdsButton>({.button = ad});
class RewardAdsButton final : public AdsButton {
 public:
  explicit RewardAdsButton(const Wiring& wiring) : AdsButton(wiring.button, *rvAdReadyAction) {}

  /// Keeps the button as it stands, as its screen fades out, until the next `Initialize` makes it work again.
  void DeInitialize() override;
  /// With a callback, a button that is not interactable still takes clicks, and runs that instead of an ad.
  void SetInteractable(bool isInteractable, Callback onNonInteractableClick = {});

 private:
  void HandleClick() override;
  void OnInitialize() override { AllowInteraction(true); }
  void AllowInteraction(bool allowed);

  void OnRewardGranted() { _rewardFlag = true; }
  void AdClosedCallback();
  void OnRewardAdError(const std::string& errorMessage);
  void FinalizeAdClosure();

  void ShowAdsNotReadyMessage() const;
  void ShowFullWatchWarningMessage() const;

  Callback _onNonInteractableClick;
  bool _isInteractionAllowed = true;
  bool _rewardFlag = false;
};

}  // namespace Brackenhold::Ui
