/*
 * Holds back the start of ads until consent is decided and remote configuration has either arrived
 * or timed out, then applies the configuration and starts the base manager once. Listeners and the
 * timeout routine all lead to `TryInitialize`, which checks both conditions, so they may come in
 * either order. While active, it also ties ad events to the level gate, the gameplay cooldown and
 * revenue tracking. The show methods turn a refusal into a failed-show record.
 */
#include "ads/lurbin_ads_manager.h"

#include <typeinfo>

#include "ads/ad_hubs.h"
#include "ads/consent/consents_handler.h"
#include "ads/level_interstitial_gate.h"
#include "ads/rules_constants.h"
#include "ads/tapsell/tapsell_plus_mediation.h"
#include "backend/data/config/ads_config.h"
#include "backend/data/config/mediation_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "backend/data/config/tapsell_plus_config.h"
#include "engine/core/waits.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/attribution/attribution.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {

// None also when the live manager is of another class.
LurbinAdsManager* LurbinAdsManager::Live() { return dynamic_cast<LurbinAdsManager*>(Instance()); }

void LurbinAdsManager::OnCreated() {
  AdManager::OnCreated();
  // The base may leave this object not live; it then subscribes to nothing, and `OnDestroyed` has
  // nothing to undo.
  if (!IsLive()) return;
  if (!ConsentsHandler::IsAuthorizationDecided()) {
    ConsentsHandler::OnAuthorizationDecided->Add({this, &LurbinAdsManager::OnAuthorizationDecided});
  }
  _noAdsEvent.RegisterListener(&AdManager::HandleAdPurchase);
  if (!Pelm::Config::RemoteConfigController::DataFilledOnce()) {
    Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &LurbinAdsManager::OnRemoteConfigDataFilledOnce});
    _timeoutRoutine = StartRoutine(RemoteConfigTimeout());
  }
  // Covers the case where both conditions already hold and no listener will ever fire.
  TryInitialize();
}

// Whichever condition is met last starts the ads. With configuration at 5 s and consent at 20 s,
// the start comes at 20 s. If consent is still open at 60 s, the timeout flag stays set and the
// later decision starts the ads at once.
void LurbinAdsManager::TryInitialize() {
  if (_initialized || !ConsentsHandler::IsAuthorizationDecided()) return;
  if (!Pelm::Config::RemoteConfigController::DataFilledOnce() && !_remoteConfigTimedOut) return;
  StopRoutine(_timeoutRoutine);
  Initialize();
}

void LurbinAdsManager::OnRemoteConfigDataFilledOnce() {
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &LurbinAdsManager::OnRemoteConfigDataFilledOnce});
  StopRoutine(_timeoutRoutine);
  TryInitialize();
}

void LurbinAdsManager::OnAuthorizationDecided() {
  ConsentsHandler::OnAuthorizationDecided->Remove({this, &LurbinAdsManager::OnAuthorizationDecided});
  TryInitialize();
}

Routine LurbinAdsManager::RemoteConfigTimeout() {
  co_await Delay(RemoteConfigTimeoutSeconds);
  _remoteConfigTimedOut = true;
  // Emptied before `TryInitialize`, which stops the routine this handle names: that would be this
  // one, still running.
  _timeoutRoutine = {};
  if (!Pelm::Config::RemoteConfigController::DataFilledOnce()) {
    MyDebug::Info("AdManager: Remote config timeout after {}s, initializing with defaults", RemoteConfigTimeoutSeconds);
    // The wait for configuration is over, so a later fill no longer calls in here.
    Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &LurbinAdsManager::OnRemoteConfigDataFilledOnce});
    TryInitialize();
  }
}

void LurbinAdsManager::Initialize() {
  // Every path to here has detached its listener, and this guard keeps a late one from starting ads twice.
  if (_initialized) return;
  // Set before the work below, so that a call back into here during the start returns at once.
  _initialized = true;
  *RulesConstants::IVInGameplayCooldownSeconds =
      Pelm::Config::AdsConfigPrefs::CurrentInstance().ivInGameplayCooldownSeconds;
  const Pelm::Config::MediationConfig& mediation = Pelm::Config::MediationConfigPrefs::CurrentInstance();
  // The rates, network order and test devices must be in place before the base starts at the end
  // of this method.
  ApplyTapsellRevenueSettings();
  SetPreferredMediation(mediation.GetSortedPreferredMediations(), mediation.preferredBanner,
                        mediation.preferredInterstitial, mediation.preferredRewarded, mediation.preferredNative);
  *Testing = AnalyticsPrefs::UserDebugMode();
  SetTestDeviceIds({CasTestDeviceIds.begin(), CasTestDeviceIds.end()});
  SetParallelSettings(mediation.parallelMediation);
  AdManager::Initialize();
}

void LurbinAdsManager::ApplyTapsellRevenueSettings() {
  const Pelm::Config::TapsellPlusConfig& rates = Pelm::Config::TapsellPlusConfigPrefs::CurrentInstance();
  for (const auto& adapter : Mediations()) {
    // Other adapters are passed over, and so is an empty entry, for which the cast gives null.
    if (auto* tapsell = dynamic_cast<TapsellPlusMediation*>(adapter.get())) {
      tapsell->SetILRDTrackSettings(rates.trackILRDWithRate, rates.ilrdCurrency, rates.revenuePerRewardedImpression,
                                    rates.revenuePerInterstitialImpression);
    }
  }
}

void LurbinAdsManager::OnActivated() {
  AdManager::OnActivated();
  if (!IsLive()) return;
  Events::OnILRD->Add(&LurbinAdsManager::LogAttributionAdRevenue);
  Events::OnRewardAdCompleted->Add(&AdManager::ToggleIvInGameplayCooldown);
  // Showing and closing both mark the level; a second mark of the same level just writes the same
  // id again.
  Events::OnInterstitialAdShow->Add(&LevelInterstitialGate::MarkCurrentLevelSpent);
  Events::OnInterstitialAdClosed->Add(&LevelInterstitialGate::MarkCurrentLevelSpent);
  *IsInterstitialVetoed = &LevelInterstitialGate::IsCurrentLevelSpent;
}

// Mirrors `OnActivated`: a handler added there must be removed here, or it would be added twice on
// the next activation.
void LurbinAdsManager::OnDeactivated() {
  AdManager::OnDeactivated();
  if (!IsLive()) return;
  Events::OnILRD->Remove(&LurbinAdsManager::LogAttributionAdRevenue);
  Events::OnRewardAdCompleted->Remove(&AdManager::ToggleIvInGameplayCooldown);
  Events::OnInterstitialAdShow->Remove(&LevelInterstitialGate::MarkCurrentLevelSpent);
  Events::OnInterstitialAdClosed->Remove(&LevelInterstitialGate::MarkCurrentLevelSpent);
  *IsInterstitialVetoed = nullptr;
}

void LurbinAdsManager::OnDestroyed() {
  if (IsLive()) {
    // Needed when the object goes while still waiting for consent or configuration, since these
    // listeners point to it.
    ConsentsHandler::OnAuthorizationDecided->Remove({this, &LurbinAdsManager::OnAuthorizationDecided});
    Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &LurbinAdsManager::OnRemoteConfigDataFilledOnce});
    _noAdsEvent.UnregisterListener(&AdManager::HandleAdPurchase);
    StopRoutine(_timeoutRoutine);
  }
  AdManager::OnDestroyed();
}

bool LurbinAdsManager::CanShowInterstitialInternal() {
  // The configured level itself is still refused: with a minimum of 10, level 10 gets none and
  // level 11 goes on to the manager's own gate.
  if (_playerLevelInfo && _playerLevelInfo->Value().CurrentJourneyLevel <=
                              Pelm::Config::AdsConfigPrefs::CurrentInstance().minLevelToShowInterstitial) {
    return false;
  }
  return CanShowInterstitial();
}

void LurbinAdsManager::ShowInterstitialVideoInternal() {
  if (CanShowInterstitialInternal()) return ShowInterstitialVideo();
  // The record carries no adapter, as none was chosen; it lets listeners learn that the request
  // ended without an ad.
  MiddleEventCaller::OnAdAction().Raise(
      AdActionMetaData(nullptr, AdType::Interstitial, AdAction::FailedShow, AdError::ConfigurationError));
}

void LurbinAdsManager::ShowRewardVideoInternal() {
  if (CanShowRewardVideoInternal()) return ShowRewardVideo();
  MiddleEventCaller::OnAdAction().Raise(
      AdActionMetaData(nullptr, AdType::Rewarded, AdAction::FailedShow, AdError::ConfigurationError));
}

void LurbinAdsManager::LogAttributionAdRevenue(const AdIlrdMetaData& record) {
  Attribution::TrackAdRevenue(record.ToImpression());
}

// Matches by exact class, not by address, so the caller may pass any instance of the wanted kind.
// An adapter derived from that class does not match.
IAdService* LurbinAdsManager::SameKindAs(const IAdService& adapter) const {
  for (const auto& candidate : Mediations()) {
    if (!candidate) continue;
    const IAdService& kind = *candidate;
    if (typeid(kind) == typeid(adapter)) return candidate.get();
  }
  return nullptr;
}

// Shows directly on the adapter, without asking `CanShowInterstitialInternal`, so the Journey
// level rule is not applied here.
void LurbinAdsManager::DebugShowInterstitial(const IAdService& adapter) {
  IAdService* chosen = SameKindAs(adapter);
  if (!chosen || !chosen->IsInterstitialReady()) {
    MyDebug::Info("serviceToUse not found or not ready, falling back to TryGetInterstitialAd.");
    TryGetInterstitialAd(chosen);
  }
  // Tested again because the fallback may also end without a ready adapter.
  if (chosen && chosen->IsInterstitialReady()) return chosen->ShowInterstitialVideo();
  MyDebug::LogWarning("Service not found or not ready for interstitial debug.");
}

// Same path as the interstitial one: the wanted kind first, then whatever the fallback finds.
void LurbinAdsManager::DebugShowRewardedVideo(const IAdService& adapter) {
  IAdService* chosen = SameKindAs(adapter);
  if (!chosen || !chosen->IsRewardVideoReady()) {
    MyDebug::Info("serviceToUse not found or not ready, falling back to TryGetRewardedAd.");
    TryGetRewardedAd(chosen);
  }
  if (chosen && chosen->IsRewardVideoReady()) return chosen->ShowRewardVideo();
  MyDebug::LogWarning("Service not found or not ready for rewarded video debug.");
}

}  // namespace Brackenhold::Ads
