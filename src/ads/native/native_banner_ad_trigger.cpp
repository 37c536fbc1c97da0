#include "ads/native/native_banner_ad_trigger.h"

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "backend/data/config/ads_config.h"
#include "foundation/analytics/analytics_prefs.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Ads {

bool NativeBannerAdTrigger::IsEnabledForPlayer() {
  return Pelm::Config::AdsConfigPrefs::CurrentInstance().enableNativeBanner && !AdsPrefs::IsAdPurchased() &&
         AnalyticsPrefs::SessionCount() > 1;
}

bool NativeBannerAdTrigger::IsTutorialInTheWay() {
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  return tutorial && tutorial->IsTutorialInterveningInMenu();
}

void NativeBannerAdTrigger::OnActivated() {
  Events::OnNativeBannerReady->Add({this, &NativeBannerAdTrigger::OnNativeReady});
  Events::OnInitializeSuccess->Add({this, &NativeBannerAdTrigger::OnAdapterStarted});
  Game::tutorialStateChanged->Add({this, &NativeBannerAdTrigger::TryRequest});
  TryRequest();
}

void NativeBannerAdTrigger::OnDeactivated() {
  Events::OnNativeBannerReady->Remove({this, &NativeBannerAdTrigger::OnNativeReady});
  Events::OnInitializeSuccess->Remove({this, &NativeBannerAdTrigger::OnAdapterStarted});
  Game::tutorialStateChanged->Remove({this, &NativeBannerAdTrigger::TryRequest});
}

void NativeBannerAdTrigger::TryRequest() {
  if (*_requestedThisSession || !IsEnabledForPlayer() || IsTutorialInTheWay()) return;
  if (!AdManager::IsNativeAdReady(Placement)) {
    if (_loadRequested || !AdManager::IsInitialized()) return;
    _loadRequested = true;
    return AdManager::LoadNativeAd(Placement);
  }
  *_requestedThisSession = true;
  Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::NATIVEBANNERVIEW, {}, Ui::PanelShowMode::Queue});
}

void NativeBannerAdTrigger::OnNativeReady(IAdService* /*adapter*/) {
  _loadRequested = false;
  TryRequest();
}

void NativeBannerAdTrigger::OnAdapterStarted(IAdService* adapter) {
  if (!adapter || !adapter->SupportsNativePlacement(Placement)) return;
  _loadRequested = false;
  TryRequest();
}

}  // namespace Brackenhold::Ads
