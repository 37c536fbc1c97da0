#include "ads/tapsell/tapsell_plus_mediation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/consent/consents_handler.h"
#include "engine/core/json_tree.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/picture.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"

namespace Brackenhold::Ads {
namespace {

using Platform::TapsellCloseState;

constexpr std::string_view NameOf(TapsellCloseState state) {
  switch (state) {
    case TapsellCloseState::Completed: return "Completed";
    case TapsellCloseState::Skipped: return "Skipped";
    default: return "Unknown";
  }
}

constexpr AdType kFormats[] = {AdType::Rewarded, AdType::Interstitial, AdType::Banner};

}  // namespace

TapsellPlusMediation::Zones TapsellPlusMediation::ZonesFromSettings() {
  const Json& entry = Settings::Section("ads")["tapsell"];
  return {._rewardedPlacementID = entry["rewardedZone"].ToString(),
          ._interstitialPlacementID = entry["interstitialZone"].ToString(),
          ._rewardedAsInterstitialPlacementID = entry["rewardedAsInterstitialZone"].ToString(),
          ._bannerPlacementID = entry["bannerZone"].ToString(),
          ._nativeBannerPlacementID = entry["nativeBannerZone"].ToString(),
          ._nativeLeaderboardPlacementID = entry["nativeLeaderboardZone"].ToString(),
          ._useRewardedAsInterstitial = entry["useRewardedAsInterstitial"].AsBool().value_or(false)};
}

Platform::ITapsellNetwork& TapsellPlusMediation::Network() { return Service<Platform::ITapsellNetwork>(); }

bool TapsellPlusMediation::OnSupportedPlatform() { return Platform::IsAndroid(); }

void TapsellPlusMediation::SetILRDTrackSettings(bool trackIlrd, std::string currency,
                                                double revenuePerRewardedImpression, double revenuePerInterstitial) {
  _trackILRD = trackIlrd;
  _ilrdCurrency = std::move(currency);
  _revenuePerRewardedImpression = revenuePerRewardedImpression;
  _revenuePerInterstitialImpression = revenuePerInterstitial;
  MyDebug::Info(
      "TapsellPlus ILRD settings updated: TrackILRD={}, RevenuePerRewardedImpression={}, "
      "RevenuePerInterstitialImpression={}, Currency={}",
      _trackILRD, _revenuePerRewardedImpression, _revenuePerInterstitialImpression, _ilrdCurrency);
}

void TapsellPlusMediation::Raise(AdType adType, AdAction action, AdError error) {
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(this, adType, action, error));
}

// Starting and stopping

void TapsellPlusMediation::Initialize() {
  _deInitialized = false;
  MyDebug::Info("[TapsellPlusMediation] Initialize called. UseRewardedAsInterstitial={}",
                _zones._useRewardedAsInterstitial);
  if (_zones._rewardedPlacementID.empty())
    throw std::invalid_argument("TapsellMediation _rewardedPlacementID is not set.");
  if (!_zones._useRewardedAsInterstitial && _zones._interstitialPlacementID.empty())
    throw std::invalid_argument("TapsellMediation _interstitialPlacementID is not set.");
  if (_zones._useRewardedAsInterstitial && _zones._rewardedAsInterstitialPlacementID.empty())
    throw std::invalid_argument("TapsellMediation _rewardedAsInterstitialPlacementID is not set.");
  if (_zones._bannerPlacementID.empty()) throw std::invalid_argument("TapsellMediation _bannerPlacementID is not set.");
  for (const AdType adType : kFormats) {
    ResetRetry(adType);
    _loads[adType].lastSuccess = DateTime::Now();
    _loads[adType].loading = false;
  }
  _initialized = true;
  MyDebug::Info("[TapsellPlusMediation] Initialized. SupportedPlatform={}", OnSupportedPlatform());
  SetRegulations();
  MiddleEventCaller::OnInitializeSuccess().Raise(this);
}

void TapsellPlusMediation::SetRegulations() {
  if (!_initialized) return;
  const bool granted = ConsentsHandler::IsGDPRConsentGranted();
  MyDebug::Info("[TapsellPlusMediation] SetRegulations: GDPR consent={}", granted);
  if (OnSupportedPlatform()) Network().SetUserConsent(granted);
}

void TapsellPlusMediation::DeInitialize() {
  _deInitialized = true;
  MyDebug::Info("[TapsellPlusMediation] DeInitialize called");
  for (const AdType adType : kFormats) ResetRetry(adType);
  DestroyNativeBannerAd();
}

// Loading

bool TapsellPlusMediation::IsReady(AdType adType) const {
  if (!OnSupportedPlatform()) return true;
  if (!_initialized) return false;
  switch (adType) {
    case AdType::Rewarded: return _rewardedResourceId.has_value();
    case AdType::Interstitial: return _interstitialResourceId.has_value();
    default: return _bannerResponseId.has_value();
  }
}

std::optional<std::string>& TapsellPlusMediation::HeldId(AdType adType) {
  switch (adType) {
    case AdType::Rewarded: return _rewardedResourceId;
    case AdType::Interstitial: return _interstitialResourceId;
    default: return _bannerResponseId;
  }
}

const std::string& TapsellPlusMediation::ZoneOf(AdType adType) const {
  switch (adType) {
    case AdType::Rewarded: return _zones._rewardedPlacementID;
    case AdType::Interstitial:
      return _zones._useRewardedAsInterstitial ? _zones._rewardedAsInterstitialPlacementID
                                               : _zones._interstitialPlacementID;
    default: return _zones._bannerPlacementID;
  }
}

void TapsellPlusMediation::LoadRewardedAd() {
  MyDebug::Info("[TapsellPlusMediation] LoadRewardedAd called");
  Load(AdType::Rewarded);
}

void TapsellPlusMediation::LoadInterstitialAd() {
  MyDebug::Info("[TapsellPlusMediation] LoadInterstitialAd called. UseRewardedAsInterstitial={}",
                _zones._useRewardedAsInterstitial);
  Load(AdType::Interstitial);
}

void TapsellPlusMediation::Load(AdType adType) {
  if (adType == AdType::Banner) MyDebug::Verbose("[TapsellPlusMediation] LoadTapsellBanner called");
  if (!_initialized) return MyDebug::Info("[TapsellPlusMediation] Not initialized yet");
  const std::string& zone = ZoneOf(adType);
  if (zone.empty()) return MyDebug::Info("[TapsellPlusMediation] Zone ID not found for {}", EnumName(adType));
  LoadState& state = _loads[adType];
  if (state.loading) return MyDebug::Info("[TapsellPlusMediation] {} load already in progress", EnumName(adType));
  state.loading = true;
  MyDebug::Info("[TapsellPlusMediation] Loading {} ad with zone ID: {}", EnumName(adType), zone);
  Raise(adType, AdAction::Request);
  RequestFromNetwork(adType, zone);
}

void TapsellPlusMediation::RequestFromNetwork(AdType adType, const std::string& zone) {
  if (!OnSupportedPlatform()) {
    const char* testId = adType == AdType::Rewarded       ? "TEST REWARDED"
                         : adType == AdType::Interstitial ? "TEST INTERSTITIAL"
                                                          : "TEST BANNER";
    return OnLoaded(adType, testId);
  }
  Platform::TapsellRequestCallbacks callbacks{
      .onLoaded = Guarded<const std::string&>(
          [adType](TapsellPlusMediation& adapter, const std::string& id) { adapter.OnLoaded(adType, id); }),
      .onFailed = Guarded<const std::string&>([adType](TapsellPlusMediation& adapter, const std::string& message) {
        adapter.OnLoadFailed(adType, message);
      })};
  if (adType == AdType::Banner) return Network().RequestBannerAd(zone, std::move(callbacks));
  if (adType == AdType::Interstitial && !_zones._useRewardedAsInterstitial)
    return Network().RequestInterstitialAd(zone, std::move(callbacks));
  Network().RequestRewardedAd(zone, std::move(callbacks));
}

void TapsellPlusMediation::OnLoaded(AdType adType, const std::string& id) {
  switch (adType) {
    case AdType::Rewarded: MyDebug::Info("[TapsellPlusMediation] Rewarded loaded. ResourceId={}", id); break;
    case AdType::Interstitial: MyDebug::Info("[TapsellPlusMediation] Interstitial loaded. ResourceId={}", id); break;
    default: MyDebug::Info("[TapsellPlusMediation] Banner loaded. ResponseId={}", id); break;
  }
  HeldId(adType) = id;
  LoadState& state = _loads[adType];
  state.loading = false;
  state.lastSuccess = DateTime::Now();
  ResetRetry(adType);
  Raise(adType, AdAction::Loaded);
}

void TapsellPlusMediation::OnLoadFailed(AdType adType, const std::string& message) {
  MyDebug::Info("[TapsellPlusMediation] {} load failed: {}", EnumName(adType), message);
  Raise(adType, AdAction::FailedLoad, AdError::Unknown);
  _loads[adType].loading = false;
  ScheduleRetry(adType);
}

// Retries

std::optional<double> TapsellPlusMediation::TakeRetryWait(LoadState& state) {
  if ((DateTime::Now() - state.lastSuccess).TotalHours() > MaxRetryHours) return std::nullopt;
  const double delay = state.retryDelay;
  const double jitter = (2 * Random::Fraction() - 1) * RetryJitterRatio * delay;
  state.retryDelay = std::min(2 * delay, RetryMaxSeconds);
  return std::clamp(delay + jitter, RetryMinSeconds, RetryMaxSeconds);
}

void TapsellPlusMediation::ScheduleRetry(AdType adType) {
  if (_deInitialized || !_initialized) return;
  AdManager* manager = AdManager::Instance();
  if (!manager) return MyDebug::LogWarning("[TapsellPlusMediation] AdManager.Instance is null, cannot schedule retry");
  if (!OnSupportedPlatform()) return;
  LoadState& state = _loads[adType];
  const std::optional<double> wait = TakeRetryWait(state);
  if (!wait) return MyDebug::Info("{} retry timeout exceeded, giving up", EnumName(adType));
  MyDebug::Info("Scheduling {} retry in {:.1f}s", EnumName(adType), *wait);
  Component::StopRoutine(state.retry);
  state.retry = manager->StartRoutine(RetryAfter(*wait, Handle<TapsellPlusMediation>(this), adType, {}));
}

Routine TapsellPlusMediation::RetryAfter(double seconds, Handle<TapsellPlusMediation> self, AdType adType,
                                         std::string placement) {
  co_await Delay(seconds);
  TapsellPlusMediation* adapter = self.Get();
  if (!adapter || adapter->_deInitialized || !adapter->_initialized) co_return;
  if (adType == AdType::Rewarded)
    adapter->LoadRewardedAd();
  else if (adType == AdType::Interstitial)
    adapter->LoadInterstitialAd();
  else if (adType == AdType::Native)
    adapter->LoadNativeAd(placement);
  else
    adapter->Load(adType);
}

void TapsellPlusMediation::ResetRetry(AdType adType) {
  LoadState& state = _loads[adType];
  Component::StopRoutine(state.retry);
  state.retry = {};
  state.retryDelay = RetryInitialSeconds;
}

// Rewarded

void TapsellPlusMediation::ShowRewardVideo() {
  if (!_initialized) {
    MyDebug::Info("[TapsellPlusMediation] ShowRewardVideo called before initialization");
    return Raise(AdType::Rewarded, AdAction::FailedShow, AdError::Offline);
  }
  if (!IsRewardVideoReady()) {
    MyDebug::Info("[TapsellPlusMediation] ShowRewardVideo failed: ad not ready");
    return Raise(AdType::Rewarded, AdAction::FailedShow, AdError::NoFill);
  }
  const std::string id = _rewardedResourceId.value_or("");
  MyDebug::Info("[TapsellPlusMediation] Showing rewarded ad. ResourceId={}", id);
  if (!OnSupportedPlatform()) {
    OnRewardedOpened();
    return OnRewardedClosed(TapsellCloseState::Completed);
  }
  Network().ShowRewardedAd(
      id, {.onOpened = Guarded<>([](TapsellPlusMediation& adapter) { adapter.OnRewardedOpened(); }),
           .onClicked = Guarded<>([](TapsellPlusMediation& adapter) {
             MyDebug::Info("[TapsellPlusMediation] Rewarded clicked");
             adapter.Raise(AdType::Rewarded, AdAction::Clicked);
           }),
           .onClosed = Guarded<TapsellCloseState>(
               [](TapsellPlusMediation& adapter, TapsellCloseState state) { adapter.OnRewardedClosed(state); }),
           .onFailed = Guarded<const std::string&>(
               [](TapsellPlusMediation& adapter, const std::string& message) { adapter.OnRewardedFailed(message); }),
           .onRewarded = {}});
}

void TapsellPlusMediation::OnRewardedOpened() {
  MyDebug::Info("[TapsellPlusMediation] Rewarded show started");
  ClearRewardFlags();
  Raise(AdType::Rewarded, AdAction::Show);
}

void TapsellPlusMediation::OnRewardedClosed(TapsellCloseState state) {
  MyDebug::Info("[TapsellPlusMediation] Rewarded closed. State={}", NameOf(state));
  if (state == TapsellCloseState::Completed) OnRewardedReward();
  Raise(AdType::Rewarded, AdAction::Closed);
  *RewardClosed = true;
  CompleteRewardIfDone();
  _rewardedResourceId.reset();
  LoadRewardedAd();
}

void TapsellPlusMediation::OnRewardedReward() {
  MyDebug::Info("[TapsellPlusMediation] Rewarded reward received");
  ReportRevenue(AdType::Rewarded, _zones._rewardedPlacementID);
  Raise(AdType::Rewarded, AdAction::RewardReceived);
  *RewardReady = true;
  CompleteRewardIfDone();
}

void TapsellPlusMediation::CompleteRewardIfDone() {
  if (!*RewardReady || !*RewardClosed) return;
  MyDebug::Info("[TapsellPlusMediation] Rewarded flow completed");
  ClearRewardFlags();
  Raise(AdType::Rewarded, AdAction::Completed);
}

void TapsellPlusMediation::OnRewardedFailed(const std::string& message) {
  MyDebug::Info("[TapsellPlusMediation] Rewarded show failed: {}", message);
  ClearRewardFlags();
  Raise(AdType::Rewarded, AdAction::FailedShow, AdError::Unknown);
  _rewardedResourceId.reset();
  LoadRewardedAd();
}

// Interstitial

void TapsellPlusMediation::ShowInterstitialVideo() {
  if (!_initialized) {
    MyDebug::Info("[TapsellPlusMediation] ShowInterstitialVideo called before initialization");
    return Raise(AdType::Interstitial, AdAction::FailedShow, AdError::Offline);
  }
  if (!IsInterstitialReady()) {
    MyDebug::Info("[TapsellPlusMediation] ShowInterstitialVideo failed: ad not ready");
    return Raise(AdType::Interstitial, AdAction::FailedShow, AdError::NoFill);
  }
  const std::string id = _interstitialResourceId.value_or("");
  const bool fromRewarded = _zones._useRewardedAsInterstitial;
  MyDebug::Info("[TapsellPlusMediation] Showing interstitial ad. ResourceId={}, UseRewardedAsInterstitial={}", id,
                fromRewarded);
  if (!OnSupportedPlatform()) {
    InterstitialCallbacks().onOpened();
    if (fromRewarded) OnInterstitialReward();
    return OnInterstitialClosed(TapsellCloseState::Completed);
  }
  Platform::TapsellShowCallbacks callbacks = InterstitialCallbacks();
  if (!fromRewarded) return Network().ShowInterstitialAd(id, std::move(callbacks));
  callbacks.onRewarded = Guarded<>([](TapsellPlusMediation& adapter) { adapter.OnInterstitialReward(); });
  Network().ShowRewardedAd(id, std::move(callbacks));
}

Platform::TapsellShowCallbacks TapsellPlusMediation::InterstitialCallbacks() {
  return {.onOpened = Guarded<>([](TapsellPlusMediation& adapter) {
            MyDebug::Info("[TapsellPlusMediation] Interstitial shown");
            adapter.Raise(AdType::Interstitial, AdAction::Show);
          }),
          .onClicked = Guarded<>([](TapsellPlusMediation& adapter) {
            MyDebug::Info("[TapsellPlusMediation] Interstitial clicked");
            adapter.Raise(AdType::Interstitial, AdAction::Clicked);
          }),
          .onClosed = Guarded<TapsellCloseState>(
              [](TapsellPlusMediation& adapter, TapsellCloseState state) { adapter.OnInterstitialClosed(state); }),
          .onFailed = Guarded<const std::string&>(
              [](TapsellPlusMediation& adapter, const std::string& message) { adapter.OnInterstitialFailed(message); }),
          .onRewarded = {}};
}

void TapsellPlusMediation::OnInterstitialReward() {
  MyDebug::Info("[TapsellPlusMediation] Rewarded-interstitial completed");
  ReportRevenue(AdType::Interstitial, ZoneOf(AdType::Interstitial));
  Raise(AdType::Interstitial, AdAction::Completed);
}

void TapsellPlusMediation::OnInterstitialClosed(TapsellCloseState state) {
  if (_zones._useRewardedAsInterstitial) {
    MyDebug::Info("[TapsellPlusMediation] Rewarded-interstitial closed. State={}", NameOf(state));
    Raise(AdType::Interstitial, AdAction::Closed);
  } else {
    MyDebug::Info("[TapsellPlusMediation] Interstitial closed. State={}", NameOf(state));
    Raise(AdType::Interstitial, AdAction::Closed);
    if (state == TapsellCloseState::Completed) Raise(AdType::Interstitial, AdAction::Completed);
  }
  _interstitialResourceId.reset();
  LoadInterstitialAd();
}

void TapsellPlusMediation::OnInterstitialFailed(const std::string& message) {
  MyDebug::Info("[TapsellPlusMediation] Interstitial show failed: {}", message);
  Raise(AdType::Interstitial, AdAction::FailedShow, AdError::Unknown);
  _interstitialResourceId.reset();
  LoadInterstitialAd();
}

// Banner

void TapsellPlusMediation::EnableBanner() {
  MyDebug::Info("[TapsellPlusMediation] EnableBanner called");
  ResetRetry(AdType::Banner);
  Load(AdType::Banner);
}

void TapsellPlusMediation::DisableBanner() {
  if (!_initialized) return;
  MyDebug::Info("[TapsellPlusMediation] DisableBanner called");
  HideBanner();
  ResetRetry(AdType::Banner);
}

void TapsellPlusMediation::DisplayBanner() {
  if (!_initialized) {
    MyDebug::Info("[TapsellPlusMediation] DisplayBanner called before initialization");
    return Raise(AdType::Banner, AdAction::FailedLoad, AdError::Offline);
  }
  if (!IsBannerReady() || _showingBanner) return;
  if (!OnSupportedPlatform()) {
    MyDebug::Info("[TapsellPlusMediation] Displaying banner (editor/test mode)");
    return OnBannerShown(_bannerResponseId.value_or(""));
  }
  const std::string id = *_bannerResponseId;
  MyDebug::Info("[TapsellPlusMediation] Displaying banner. ResponseId={}", id);
  _bannerShowsInFlight.insert(id);
  Network().ShowBannerAd(
      id,
      {.onShown = Guarded<>([id](TapsellPlusMediation& adapter) { adapter.OnBannerShown(id); }),
       .onClicked = Guarded<>([](TapsellPlusMediation& adapter) { adapter.Raise(AdType::Banner, AdAction::Clicked); }),
       .onFailed = Guarded<const std::string&>(
           [id](TapsellPlusMediation& adapter, const std::string& message) { adapter.OnBannerFailed(id, message); })});
}

void TapsellPlusMediation::OnBannerShown(const std::string& id) {
  SettleBanner(id);
  MyDebug::Info("[TapsellPlusMediation] Banner shown");
  _showingBanner = _bannerResponseId == id;
  Raise(AdType::Banner, AdAction::Show);
}

void TapsellPlusMediation::OnBannerFailed(const std::string& id, const std::string& message) {
  SettleBanner(id);
  MyDebug::Info("[TapsellPlusMediation] Banner show failed: {}", message);
  MyDebug::Info("Banner show failed: {}", message.empty() ? "Unknown error" : message);
  _showingBanner = false;
  Raise(AdType::Banner, AdAction::FailedShow, AdError::Unknown);
}

void TapsellPlusMediation::HideBanner() {
  if (!_initialized) return;
  MyDebug::Verbose("[TapsellPlusMediation] HideBanner called");
  _showingBanner = false;
  if (_bannerResponseId && OnSupportedPlatform()) DestroyBanner(*_bannerResponseId);
  _bannerResponseId.reset();
}

void TapsellPlusMediation::DestroyBanner(const std::string& id) {
  // The network must answer a pending show first; it destroys the banner once it has.
  if (_bannerShowsInFlight.contains(id)) {
    _bannerDestroyWhenSettled.insert(id);
    return;
  }
  Network().DestroyBannerAd(id);
}

void TapsellPlusMediation::SettleBanner(const std::string& id) {
  _bannerShowsInFlight.erase(id);
  if (_bannerDestroyWhenSettled.erase(id) > 0) Network().DestroyBannerAd(id);
}

// Revenue

void TapsellPlusMediation::ReportRevenue(AdType adType, const std::string& unit) {
  if (!_trackILRD) return;
  if (_ilrdCurrency.empty()) return MyDebug::LogWarning("OnILRD: ILRD Currency is not set");
  if (adType != AdType::Rewarded && adType != AdType::Interstitial)
    return MyDebug::LogWarning("OnILRD: ILRD can only be tracked for Rewarded or Interstitial ads");
  const double value = adType == AdType::Rewarded ? _revenuePerRewardedImpression : _revenuePerInterstitialImpression;
  if (value <= 0) MyDebug::Info("OnILRD: Revenue per impression is 0 or invalid, setting PriceAccuracy to Undisclosed");
  AdIlrdMetaData record(this, adType);
  record.Currency = _ilrdCurrency;
  record.Revenue = value;
  record.priceAccuracy = value > 0 ? PriceAccuracy::Rate : PriceAccuracy::Undisclosed;
  record.ADNetwork = "TapsellPlus";
  record.ADUnitName = unit;
  MiddleEventCaller::OnILRD().Raise(record);
}

// Native ads

bool TapsellPlusMediation::IsValidZoneId(std::string_view zone) {
  const auto hexAt = [&zone](size_t index) { return std::isxdigit(static_cast<unsigned char>(zone[index])) != 0; };
  if (zone.size() == 24) {
    for (size_t i = 0; i < zone.size(); ++i)
      if (!hexAt(i)) return false;
    return true;
  }
  if (zone.size() != 36) return false;
  for (size_t i = 0; i < zone.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? zone[i] != '-' : !hexAt(i)) return false;
  }
  return true;
}

const std::string& TapsellPlusMediation::NativeZoneOf(const std::string& placement) const {
  return placement == NativeAdPlacements::LeaderboardRow ? _zones._nativeLeaderboardPlacementID
                                                         : _zones._nativeBannerPlacementID;
}

bool TapsellPlusMediation::SupportsNativePlacement(std::string_view placementId) const {
  return !NativeZoneOf(NativeAdPlacements::Normalize(placementId)).empty();
}

bool TapsellPlusMediation::IsNativeAdReady(std::string_view placementId) const {
  const auto slot = _natives.find(NativeAdPlacements::Normalize(placementId));
  return _initialized && slot != _natives.end() && slot->second.id.has_value();
}

void TapsellPlusMediation::RaiseNative(AdAction action, AdError error, const std::string& placement,
                                       const NativeBannerReferences* references) {
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(this, AdType::Native, action, error, placement, references));
}

void TapsellPlusMediation::LoadNativeAd(std::string_view placementId) {
  const std::string placement = NativeAdPlacements::Normalize(placementId);
  const std::string& zone = NativeZoneOf(placement);
  if (zone.empty()) return MyDebug::Info("[TapsellMediation] No native zone configured for '{}'.", placement);
  NativeSlot& slot = _natives[placement];
  if (!_initialized || slot.id || slot.load.loading) return;
  if (!IsValidZoneId(zone)) {
    MyDebug::LogError(
        "[TapsellMediation] Native zone id '{}' for '{}' is not a 24-character hex id or a UUID; Tapsell will ignore "
        "every request for it.",
        zone, placement);
    return MiddleEventCaller::OnAdAction().Raise(
        AdActionMetaData(this, AdType::Native, AdAction::FailedLoad, AdError::InvalidRequest));
  }
  slot.load.loading = true;
  MyDebug::Info("[TapsellMediation] Requesting native ad for '{}' zone {}", placement, zone);
  RaiseNative(AdAction::Request, AdError::None, placement);
  if (!OnSupportedPlatform()) return OnNativeLoaded(placement, std::string(EditorTestNativeAdId));
  if (AdManager* manager = AdManager::Instance()) {
    Component::StopRoutine(slot.timeout);
    slot.timeout = manager->StartRoutine(NativeTimeout(Handle<TapsellPlusMediation>(this), placement));
  }
  Network().RequestNativeAd(
      zone,
      {.onLoaded = Guarded<const std::string&>([placement](TapsellPlusMediation& adapter, const std::string& id) {
         adapter.OnNativeLoaded(placement, id);
       }),
       .onFailed = Guarded<const std::string&>([placement](TapsellPlusMediation& adapter, const std::string& message) {
         adapter.OnNativeLoadFailed(placement, message);
       })});
}

Routine TapsellPlusMediation::NativeTimeout(Handle<TapsellPlusMediation> self, std::string placement) {
  co_await Delay(NativeRequestTimeoutSeconds);
  TapsellPlusMediation* adapter = self.Get();
  if (!adapter) co_return;
  NativeSlot& slot = adapter->_natives[placement];
  slot.timeout = {};
  if (slot.load.loading)
    adapter->OnNativeLoadFailed(placement, fmt::format("no answer within {:.0f}s", NativeRequestTimeoutSeconds));
}

void TapsellPlusMediation::OnNativeLoaded(const std::string& placement, const std::string& id) {
  NativeSlot& slot = _natives[placement];
  Component::StopRoutine(slot.timeout);
  slot.timeout = {};
  slot.load.loading = false;
  if (id.empty()) return OnNativeLoadFailed(placement, "the SDK returned an empty ad id");
  if (slot.id && *slot.id != id) {
    MyDebug::Info("[TapsellMediation] Late native fill for '{}' while one is already in hand; destroying the late one.",
                  placement);
    if (OnSupportedPlatform()) Network().DestroyNativeAd(id);
    return;
  }
  slot.id = id;
  slot.load.lastSuccess = DateTime::Now();
  Component::StopRoutine(slot.load.retry);
  slot.load.retry = {};
  slot.load.retryDelay = RetryInitialSeconds;
  MyDebug::Info("[TapsellMediation] Native ad loaded for '{}'.", placement);
  RaiseNative(AdAction::Loaded, AdError::None, placement);
}

void TapsellPlusMediation::OnNativeLoadFailed(const std::string& placement, const std::string& message) {
  NativeSlot& slot = _natives[placement];
  Component::StopRoutine(slot.timeout);
  slot.timeout = {};
  slot.load.loading = false;
  MyDebug::LogWarning("[TapsellMediation] Native load failed for '{}': {}", placement, message);
  RaiseNative(AdAction::FailedLoad, AdError::Unknown, placement);
  ScheduleNativeRetry(placement);
}

void TapsellPlusMediation::ScheduleNativeRetry(const std::string& placement) {
  if (_deInitialized || !_initialized) return;
  AdManager* manager = AdManager::Instance();
  if (!manager) {
    return MyDebug::LogWarning("[TapsellMediation] AdManager.Instance is null, cannot schedule native retry");
  }
  if (!OnSupportedPlatform()) return;
  LoadState& state = _natives[placement].load;
  if (state.lastSuccess == DateTime()) state.lastSuccess = DateTime::Now();
  const std::optional<double> wait = TakeRetryWait(state);
  if (!wait) return MyDebug::Info("Native '{}' retry timeout exceeded, giving up", placement);
  MyDebug::Info("Scheduling native '{}' retry in {:.1f}s", placement, *wait);
  Component::StopRoutine(state.retry);
  state.retry = manager->StartRoutine(RetryAfter(*wait, Handle<TapsellPlusMediation>(this), AdType::Native, placement));
}

std::optional<NativeBannerAdData> TapsellPlusMediation::ShowNativeAd(std::string_view placementId,
                                                                     const NativeBannerReferences& references) {
  const std::string placement = NativeAdPlacements::Normalize(placementId);
  if (!IsNativeAdReady(placement)) {
    RaiseNative(AdAction::FailedShow, AdError::NoFill, placement, &references);
    return std::nullopt;
  }
  if (!OnSupportedPlatform()) {
    ConsumeNative(placement, &references);
    NativeBannerAdData data = TestNativeAd(placement);
    RaiseNative(AdAction::Show, AdError::None, placement);
    MiddleEventCaller::OnNativeBannerAdData().Raise(data);
    return data;
  }
  // The slots must have their final sizes before the network draws into them.
  if (references.ContainerObject) Layout::RebuildNow(*references.ContainerObject);
  const std::optional<Platform::TapsellNativeView> view = BuildNativeView(references);
  if (!view) {
    RaiseNative(AdAction::FailedShow, AdError::InvalidRequest, placement, &references);
    return std::nullopt;
  }
  const std::string id = ConsumeNative(placement, &references);
  const NativeBannerReferences* shownIn = &references;
  try {
    Network().ShowNativeAd(id, *view,
                           {.onShown = Guarded<>([placement, shownIn](TapsellPlusMediation& adapter) {
                              adapter.RaiseNative(AdAction::Show, AdError::None, placement, shownIn);
                            }),
                            .onClicked = Guarded<>([placement](TapsellPlusMediation& adapter) {
                              adapter.RaiseNative(AdAction::Clicked, AdError::None, placement);
                            }),
                            .onFailed = Guarded<const std::string&>(
                                [placement, shownIn](TapsellPlusMediation& adapter, const std::string& message) {
                                  adapter.OnNativeShowFailed(placement, shownIn, message);
                                })});
  } catch (const std::exception& error) {
    // The caller waits for a record, as it would for the network's own failure.
    OnNativeShowFailed(placement, shownIn, error.what());
  }
  return std::nullopt;
}

void TapsellPlusMediation::OnNativeShowFailed(const std::string& placement, const NativeBannerReferences* references,
                                              const std::string& message) {
  MyDebug::LogWarning("[TapsellMediation] Native show failed for '{}': {}", placement, message);
  RaiseNative(AdAction::FailedShow, AdError::Unknown, placement, references);
  ReleaseNative(references);
}

std::string TapsellPlusMediation::ConsumeNative(const std::string& placement,
                                                const NativeBannerReferences* references) {
  std::string id = _natives[placement].id.value_or("");
  _natives[placement].id.reset();
  if (references) {
    ReleaseNative(references);
    _shownNativeAdIds[references] = id;
  }
  return id;
}

void TapsellPlusMediation::ReleaseNative(const NativeBannerReferences* references) {
  const auto shown = _shownNativeAdIds.find(references);
  if (shown == _shownNativeAdIds.end()) return;
  if (OnSupportedPlatform()) Network().DestroyNativeAd(shown->second);
  _shownNativeAdIds.erase(shown);
}

void TapsellPlusMediation::HideNativeAd(std::string_view /*placementId*/, const NativeBannerReferences& references) {
  ReleaseNative(&references);
}

void TapsellPlusMediation::DestroyNativeBannerAd() {
  const bool atNetwork = OnSupportedPlatform();
  for (const auto& [references, id] : _shownNativeAdIds)
    if (atNetwork) Network().DestroyNativeAd(id);
  for (auto& [placement, slot] : _natives) {
    if (slot.id && atNetwork) Network().DestroyNativeAd(*slot.id);
    Component::StopRoutine(slot.timeout);
    Component::StopRoutine(slot.load.retry);
  }
  _shownNativeAdIds.clear();
  _natives.clear();
}

std::optional<Platform::TapsellNativeView> TapsellPlusMediation::BuildNativeView(
    const NativeBannerReferences& references) const {
  try {
    Platform::TapsellNativeView view;
    if (references.TitleObject) view.title = references.TitleObject->Get<Label>();
    if (references.DescriptionObject) view.description = references.DescriptionObject->Get<Label>();
    if (references.IconObject) view.icon = references.IconObject->Get<Picture>();
    if (references.LandscapeObject) view.banner = references.LandscapeObject->Get<Picture>();
    if (references.CTAObject) {
      view.callToAction = references.CTAObject->Get<Button>();
      if (!view.callToAction) {
        MyDebug::LogWarning(
            "[TapsellMediation] The call-to-action object needs a Button component for Tapsell to bind it; skipping "
            "that slot.");
      }
    }
    return view;
  } catch (const std::exception& error) {
    MyDebug::LogException(error, fmt::format("[TapsellMediation] Could not build NativeAdView: {}", error.what()));
    return std::nullopt;
  }
}

NativeBannerAdData TapsellPlusMediation::TestNativeAd(const std::string& placement) {
  return {this,
          "عنوان تبلیغ نمونه",
          "این یک تبلیغ نمونه است که برای آزمایش نشان داده می‌شود.",
          "دانلود کنید",
          TestAdPicture({256, 256}, {0.9f, 0.6f, 0.1f}),
          TestAdPicture({1200, 628}, {0.2f, 0.5f, 0.9f}),
          placement};
}

Sprite TapsellPlusMediation::TestAdPicture(PixelSize size, Color base) {
  const int shorter = std::min(size.x, size.y);
  const int border = shorter / 24 < 3 ? 2 : shorter / 24;
  const int thickness = std::max(1, shorter / 96);
  const Pixel inverse = Pixel::From({1 - base.r, 1 - base.g, 1 - base.b, 1});
  Image image(size, Pixel::From({base.r, base.g, base.b, 1}));
  for (int row = 0; row < size.y; ++row) {
    for (int column = 0; column < size.x; ++column) {
      const bool onBorder = column < border || row < border || column >= size.x - border || row >= size.y - border;
      const float x = static_cast<float>(column) / static_cast<float>(size.x - 1);
      const float y = static_cast<float>(row) / static_cast<float>(size.y - 1);
      const bool onDiagonal = std::abs(x - y) * static_cast<float>(shorter) < static_cast<float>(thickness) ||
                              std::abs(x - (1 - y)) * static_cast<float>(shorter) < static_cast<float>(thickness);
      if (onBorder || onDiagonal) image.At(column, row) = inverse;
    }
  }
  return Sprite::FromImage(std::move(image));
}

}  // namespace Brackenhold::Ads
