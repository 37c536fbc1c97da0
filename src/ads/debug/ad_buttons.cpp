/*
 * Connects debug buttons to AdManager. The shared base finds the Button on its node and forwards
 * clicks to OnClick(), where each subclass makes its own ad call. The rewarded, interstitial and
 * banner buttons subscribe to the shared ad events while active and write what they hear to the
 * log.
 */
#include "ads/debug/ad_buttons.h"

#include <stdexcept>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {

void AdButton::OnCreated() {
  button = GetNode().Get<Button>();
  if (!button) throw std::runtime_error("Button component not found");
  button->onClick.Add({this, &AdButton::OnClick});
}

void AdButton::OnDestroyed() {
  // The pointer is null if OnCreated() threw because the node has no Button.
  if (button) button->onClick.Remove({this, &AdButton::OnClick});
}

// Each Add needs its matching Remove in OnDeactivated(); otherwise an inactive button would go on
// logging.
void ShowRewardedButton::OnActivated() {
  Events::OnRewardedAdClosed->Add({this, &ShowRewardedButton::OnClosed});
  Events::OnRewardedAdError->Add({this, &ShowRewardedButton::OnError});
  Events::OnRewardAdCompleted->Add({this, &ShowRewardedButton::OnCompleted});
}

void ShowRewardedButton::OnDeactivated() {
  Events::OnRewardedAdClosed->Remove({this, &ShowRewardedButton::OnClosed});
  Events::OnRewardedAdError->Remove({this, &ShowRewardedButton::OnError});
  Events::OnRewardAdCompleted->Remove({this, &ShowRewardedButton::OnCompleted});
}

void ShowRewardedButton::OnClick() { AdManager::ShowRewardVideo(); }
void ShowRewardedButton::OnClosed() { MyDebug::Verbose(" Rewarded video closed"); }
void ShowRewardedButton::OnError(const std::string& error) { MyDebug::Info(" Rewarded video error {}", error); }
void ShowRewardedButton::OnCompleted() { MyDebug::Verbose(" Rewarded video complete"); }

void ShowInterstitialButton::OnActivated() {
  Events::OnInterstitialAdClosed->Add({this, &ShowInterstitialButton::OnClosed});
  Events::OnInterstitialAdError->Add({this, &ShowInterstitialButton::OnError});
}

void ShowInterstitialButton::OnDeactivated() {
  Events::OnInterstitialAdClosed->Remove({this, &ShowInterstitialButton::OnClosed});
  Events::OnInterstitialAdError->Remove({this, &ShowInterstitialButton::OnError});
}

void ShowInterstitialButton::OnClick() { AdManager::ShowInterstitialVideo(); }
void ShowInterstitialButton::OnClosed() { MyDebug::Verbose(" Interstitial video closed"); }
void ShowInterstitialButton::OnError(const std::string& error) { MyDebug::Info(" Interstitial video error {}", error); }

void ToggleBannerButton::OnActivated() { Events::OnBannerShowError->Add({this, &ToggleBannerButton::OnError}); }
void ToggleBannerButton::OnDeactivated() { Events::OnBannerShowError->Remove({this, &ToggleBannerButton::OnError}); }

// Decides by the manager's state and keeps none of its own, so the toggle stays right when other
// code shows or hides the banner.
void ToggleBannerButton::OnClick() {
  if (AdManager::ShowingBanner()) return AdManager::HideBanner();
  AdManager::DisplayBannerIfPossible();
}

void ToggleBannerButton::OnError(const std::string& error) { MyDebug::Info(" Banner show error: {}", error); }

// Subscribes to no ad events, so the outcome is not logged here.
void AdTestSuiteButton::OnClick() { AdManager::OpenTestSuite(); }

}  // namespace Brackenhold::Ads
