/*
 * Adapts the mediation network to the ad service interface. Initialize() waits for consent, passes
 * the privacy answer and asks the network for a manager; OnBuilt() takes the result, creates the
 * banner and attaches the handlers. From then on the network's callbacks are translated into ad
 * records and raised on the shared event hubs. The manager and banner pointers are empty until a
 * build succeeds and again after DeInitialize(), so the calls that use them test them first. A
 * failed build leaves room for another Initialize().
 */
#include "ads/cas/clever_ads_solution_mediation.h"

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/consent/consents_handler.h"
#include "ads/network_call.h"
#include "engine/core/service.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {
namespace {

using Platform::NetworkFormat;

AdType AdTypeOf(NetworkFormat format) {
  switch (format) {
    case NetworkFormat::Banner: return AdType::Banner;
    case NetworkFormat::Interstitial: return AdType::Interstitial;
    case NetworkFormat::Rewarded: return AdType::Rewarded;
    default: return AdType::Undefined;
  }
}

// Anything but a floor or a bid price counts as Undisclosed, and EventExtension::LogIlrd drops
// revenue records with that accuracy.
PriceAccuracy AccuracyOf(Platform::NetworkPrecision precision) {
  switch (precision) {
    case Platform::NetworkPrecision::Floor: return PriceAccuracy::Floor;
    case Platform::NetworkPrecision::Bid: return PriceAccuracy::Bid;
    default: return PriceAccuracy::Undisclosed;
  }
}

/// Each group's removals run in one guarded block; the group counts as detached either way.
template <class Removals>
void Detach(bool& subscribed, std::string_view group, Removals removals) {
  if (!subscribed) return;
  try {
    removals();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Error removing {} subscriptions: {}", group, error.what());
  }
  subscribed = false;
}

}  // namespace

Platform::IMediationNetwork& CleverAdsSolutionMediation::Network() { return Service<Platform::IMediationNetwork>(); }

// Undefined and Unknown are kept apart because it matters later: once LogAdEvent has stored a load
// failure with code 1, a failed show goes to GameAnalytics without an error, while code 2 takes
// the default and is sent as Unknown.
AdError CleverAdsSolutionMediation::MapError(Platform::NetworkErrorCode code) {
  switch (code) {
    case 0:
    case 15: return AdError::InternalError;
    case 1:
    case 11:
    case 12:
    case 13: return AdError::Undefined;
    case 3: return AdError::NoFill;
    case 6: return AdError::LimitReached;
    case 9: return AdError::Offline;
    case 10: return AdError::ConfigurationError;
    default: return AdError::Unknown;
  }
}

void CleverAdsSolutionMediation::Raise(AdType adType, AdAction action, AdError error) {
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(this, adType, action, error));
}

// Starting

void CleverAdsSolutionMediation::Initialize() {
  if (_buildInProgress || _isInitialized) return;
  // A hold is not a failure: nothing is marked as started, so a later call tries again, and
  // _loggedConsentHold keeps repeated attempts to one log line.
  if (!ConsentsHandler::CanRequestGoogleAds()) {
    if (!_loggedConsentHold) {
      MyDebug::Info(
          "[CAS] Holding initialization: UMP has not resolved consent yet, so an ad request would carry no TC string. "
          "Retrying.");
      _loggedConsentHold = true;
    }
    return;
  }
  // The options survive a failed build, so a retry does not register the test devices again; after
  // DeInitialize() has dropped the options, the next start does.
  if (!_builder) {
    RegisterTestDevices();
    _builder = Platform::NetworkBuildOptions{
        .extras = {{"FB_dp", "LDU"}, {"FB_aet", "0"}},
        .consentFlowEnabled = false,
    };
  }
  // Runs on every attempt that reaches this point, because the consent answer can change between
  // retries.
  SetRegulations();
  // Must be set before Build: if the answer comes inside that call, OnBuilt() clears the flag, and
  // setting it afterwards would block every later attempt.
  _buildInProgress = true;
  // A handle is captured instead of a raw pointer, because the answer may come when the adapter is
  // gone; Get() then gives null and the answer is dropped.
  const auto built = [self = Handle<CleverAdsSolutionMediation>(this)](
                         std::shared_ptr<Platform::INetworkManager> manager, std::optional<std::string> error) {
    if (CleverAdsSolutionMediation* adapter = self.Get()) adapter->OnBuilt(std::move(manager), error);
  };
  CallNetwork([&] { Network().Build(*_builder, built); },
              [&](const std::string& message) { OnBuilt(nullptr, message); });
}

void CleverAdsSolutionMediation::RegisterTestDevices() {
  if (!*AdManager::Testing) return MyDebug::Info("[CAS] Test devices not registered: UserDebugMode is off");
  Network().SetTestDevices(*AdManager::TestDeviceIds);
  MyDebug::Info("[CAS] Registered {} test device(s)", AdManager::TestDeviceIds->size());
}

void CleverAdsSolutionMediation::OnBuilt(std::shared_ptr<Platform::INetworkManager> manager,
                                         const std::optional<std::string>& error) {
  _buildInProgress = false;
  if (error || !manager) {
    _isInitialized = false;
    return MyDebug::Info("[CAS] Initialization failed: {}", error.value_or("no manager"));
  }
  _manager = std::move(manager);
  _banner = _manager->CreateBanner();
  // Needs _manager and _banner in place, and comes before the success event so that listeners who
  // act at once do not outrun the handlers.
  SubscribeAll();
  _isInitialized = true;
  MiddleEventCaller::OnInitializeSuccess().Raise(this);
  // A banner that became ready before its handlers were attached would otherwise go unreported.
  if (IsBannerReady()) Raise(AdType::Banner, AdAction::Loaded);
}

void CleverAdsSolutionMediation::SetRegulations() {
  // Where GDPR does not apply the network is told nothing, rather than that consent was given.
  if (!ConsentsHandler::IsGDPRRequired()) return;
  const bool accepted = ConsentsHandler::IsPersonalizedAdsConsentGranted();
  Network().SetUserConsent(accepted);
  MyDebug::Info("[CAS] SetRegulations: GDPR applies, userConsent={}", accepted ? "Accepted" : "Denied");
}

// The handlers go first and the formats are switched off next, because both steps still need the
// manager and banner released below. OnAdPurchased() is reused here since it switches off the
// banner and the interstitials.
void CleverAdsSolutionMediation::DeInitialize() {
  UnsubscribeBanner();
  UnsubscribeFullScreen();
  OnAdPurchased();
  _isInitialized = false;
  _manager.reset();
  _banner.reset();
  _builder.reset();
  _buildInProgress = false;
  _showingBanner = false;
}

// Subscriptions

void CleverAdsSolutionMediation::SubscribeAll() {
  UnsubscribeBanner();
  UnsubscribeFullScreen();
  // The banner is optional, so its handlers are skipped without one. The manager is used untested
  // and must be set by the caller, as OnBuilt() does.
  if (_banner) {
    _banner->impression.Add({this, &CleverAdsSolutionMediation::OnImpression});
    _banner->clicked.Add({this, &CleverAdsSolutionMediation::OnBannerClicked});
    _banner->failedToLoad.Add({this, &CleverAdsSolutionMediation::OnBannerFailed});
    _banner->loaded.Add({this, &CleverAdsSolutionMediation::OnBannerLoaded});
    _bannerEventsSubscribed = true;
  }
  _manager->closed.Add({this, &CleverAdsSolutionMediation::OnClosed});
  _manager->failedToShow.Add({this, &CleverAdsSolutionMediation::OnFailedToShow});
  _manager->shown.Add({this, &CleverAdsSolutionMediation::OnShown});
  _manager->clicked.Add({this, &CleverAdsSolutionMediation::OnClicked});
  _manager->loaded.Add({this, &CleverAdsSolutionMediation::OnLoaded});
  _manager->failedToLoad.Add({this, &CleverAdsSolutionMediation::OnFailedToLoad});
  _manager->impression.Add({this, &CleverAdsSolutionMediation::OnImpression});
  _manager->rewardEarned.Add({this, &CleverAdsSolutionMediation::OnRewardEarned});
  _fullScreenEventsSubscribed = true;
}

void CleverAdsSolutionMediation::UnsubscribeBanner() {
  // Clearing the flag makes Detach() return before the lambda would dereference a null banner.
  if (!_banner) _bannerEventsSubscribed = false;
  Detach(_bannerEventsSubscribed, "banner", [this] {
    _banner->impression.RemoveAllOf(this);
    _banner->clicked.RemoveAllOf(this);
    _banner->failedToLoad.RemoveAllOf(this);
    _banner->loaded.RemoveAllOf(this);
  });
}

void CleverAdsSolutionMediation::UnsubscribeFullScreen() {
  if (!_manager) _fullScreenEventsSubscribed = false;
  Detach(_fullScreenEventsSubscribed, "full-screen", [this] {
    _manager->closed.RemoveAllOf(this);
    _manager->failedToShow.RemoveAllOf(this);
    _manager->shown.RemoveAllOf(this);
    _manager->clicked.RemoveAllOf(this);
    _manager->loaded.RemoveAllOf(this);
    _manager->failedToLoad.RemoveAllOf(this);
    _manager->impression.RemoveAllOf(this);
    _manager->rewardEarned.RemoveAllOf(this);
  });
}

// Formats

void CleverAdsSolutionMediation::SetFormatEnabled(NetworkFormat format, bool enabled) {
  if (_manager) _manager->SetEnabled(format, enabled);
}

void CleverAdsSolutionMediation::RequestLoad(AdType adType) {
  // The network loads by itself; the request is only reported.
  if (_isInitialized) return Raise(adType, AdAction::Request);
  // Until a build has succeeded each request fails as Offline, an error that LogAdEvent sends on
  // once per action and ad type in a run.
  Raise(adType, AdAction::FailedLoad, AdError::Offline);
}

void CleverAdsSolutionMediation::Show(AdType adType, NetworkFormat format) {
  // IsReady() is also false without a manager, so the call below may use _manager untested.
  if (!IsReady(format)) return Raise(adType, AdAction::FailedShow, AdError::NoFill);
  CallNetwork([&] { _manager->Show(format); }, [&](const std::string& message) { OnFailedToShow(format, message); });
}

void CleverAdsSolutionMediation::DisableBanner() {
  HideBanner();
  SetFormatEnabled(NetworkFormat::Banner, false);
}

void CleverAdsSolutionMediation::DisplayBanner() {
  _showingBanner = true;
  if (_banner) _banner->SetVisible(true);
}

void CleverAdsSolutionMediation::HideBanner() {
  _showingBanner = false;
  if (_banner) _banner->SetVisible(false);
}

void CleverAdsSolutionMediation::OnAdPurchased() {
  DisableBanner();
  SetFormatEnabled(NetworkFormat::Interstitial, false);
}

void CleverAdsSolutionMediation::SetDefaultMuteState(bool isMute) { Network().SetMuted(isMute); }

// The network's callbacks

void CleverAdsSolutionMediation::OnLoaded(NetworkFormat format) { Raise(AdTypeOf(format), AdAction::Loaded); }

void CleverAdsSolutionMediation::OnFailedToLoad(NetworkFormat format, Platform::NetworkErrorCode code) {
  Raise(AdTypeOf(format), AdAction::FailedLoad, MapError(code));
}

void CleverAdsSolutionMediation::OnShown(NetworkFormat format) {
  // Reward marks left from an earlier video must not count for the one now showing.
  if (format == NetworkFormat::Rewarded) ClearRewardFlags();
  Raise(AdTypeOf(format), AdAction::Show);
}

// Reached from the network's event and also from Show() when the call itself fails. Both bring a
// text and no code, so the text is logged and the error is Unknown.
void CleverAdsSolutionMediation::OnFailedToShow(NetworkFormat format, const std::string& message) {
  MyDebug::Info("[CAS] {} failed to show: {}", EnumName(format), message);
  if (format == NetworkFormat::Rewarded) ClearRewardFlags();
  Raise(AdTypeOf(format), AdAction::FailedShow, AdError::Unknown);
}

void CleverAdsSolutionMediation::OnClicked(NetworkFormat format) { Raise(AdTypeOf(format), AdAction::Clicked); }

void CleverAdsSolutionMediation::OnClosed(NetworkFormat format) {
  // A rewarded close is handed to MarkRewardClosed() and an earned reward to MarkRewardReady(), so
  // no action is raised directly here. Other formats have no reward to wait for and complete as
  // soon as they close.
  if (format == NetworkFormat::Rewarded) return MarkRewardClosed(this);
  Raise(AdTypeOf(format), AdAction::Closed);
  Raise(AdTypeOf(format), AdAction::Completed);
}

void CleverAdsSolutionMediation::OnRewardEarned() { MarkRewardReady(this); }

void CleverAdsSolutionMediation::OnImpression(const Platform::NetworkImpression& impression) {
  AdIlrdMetaData record(this, AdTypeOf(impression.format));
  record.ADNetwork = impression.network;
  // The unit id wins over the identifier: an empty sourceUnitId with identifier "abc" gives "abc",
  // and two empty values give "unknown".
  record.ADUnitName = !impression.sourceUnitId.empty() ? impression.sourceUnitId
                      : !impression.identifier.empty() ? impression.identifier
                                                       : "unknown";
  record.Revenue = impression.revenue;
  record.Currency = "USD";
  record.priceAccuracy = AccuracyOf(impression.precision);
  MiddleEventCaller::OnILRD().Raise(record);
}

}  // namespace Brackenhold::Ads
