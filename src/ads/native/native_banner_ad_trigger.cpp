#include "ads/native/native_banner_ad_trigger.h"

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/ads_prefs.h"
#include "backend/data/config/ads_config.h"
#include "engine/scene/scenes.h"
#include "foundation/analytics/analytics_prefs.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Ads {

bool NativeBannerAdTrigger::IsEnabledForPlayer() {
  return Pelm::Config::AdsConfigPrefs::CurrentInstance().enableNativeBanner && !AdsPrefs::IsAdPurchased() &&
         AnalyticsPrefs::SessionCount() > 1;
}

bool NativeBannerAdTrigger::IsTutorialInTheWay() {
  const Game::ITutorialGate* tutorial = Game::TutorialGate();
  return tutorial && tutorial->IsTutorialInterveningInMenu();
}

bool NativeBannerAdTrigger::IsAScreenInFront() {
  const auto* panels = Scenes::Find<Ui::VexaPanelManager>();
  return panels && panels->HasActivePanelOrPopup();
}

NativeBannerAdTrigger::NativeBannerAdTrigger() {
  // Only a screen that goes away ends the wait for the screens in front, and that happens in a frame that runs.
  TickOnlyInFramesThatRun();
  SetTicking(false);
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
  SetTicking(false);
  if (*_requestedThisSession || !IsEnabledForPlayer() || IsTutorialInTheWay()) return;
  if (!AdManager::IsNativeAdReady(Placement)) {
    if (_loadRequested || !AdManager::IsInitialized()) return;
    _loadRequested = true;
    return AdManager::LoadNativeAd(Placement);
  }
  // The card waits for the screens in front of the home, as the day's reward that the menu opens, rather than stand
  // over one: it comes once they have all gone.
  if (IsAScreenInFront()) return SetTicking(true);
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
