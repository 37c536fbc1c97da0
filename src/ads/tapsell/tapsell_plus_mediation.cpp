/*
 * Drives rewarded, interstitial and banner ads through one shared load path and separate show
 * paths, and passes their outcomes on as ad events. Load marks the format's cycle as loading and
 * asks the network; OnLoaded stores the returned id, while OnLoadFailed schedules another try. A
 * full-screen show uses the stored id, and its close or failure handler drops that id and loads
 * the next ad. Banners also track shows the network has not yet answered, because destroying one
 * has to wait for that answer. Initialize must have run before loads and shows get past their
 * first check. Off Android the same handlers are called directly with test ids.
 */
#include "ads/tapsell/tapsell_plus_mediation.h"

#include <cctype>
#include <stdexcept>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/consent/consents_handler.h"
#include "ads/network_call.h"
#include "engine/core/json_tree.h"
#include "engine/core/service.h"
#include "engine/storage/settings.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"

namespace Brackenhold::Ads {
namespace {

using Platform::TapsellCloseState;

// Used for log lines only; a state other than the two named ones prints as Unknown.
constexpr std::string_view NameOf(TapsellCloseState state) {
  switch (state) {
    case TapsellCloseState::Completed: return "Completed";
    case TapsellCloseState::Skipped: return "Skipped";
    default: return "Unknown";
  }
}

// The formats whose load cycles live in _loads. Native ads are absent because _natives keeps a
// cycle for each placement.
constexpr AdType kFormats[] = {AdType::Rewarded, AdType::Interstitial, AdType::Banner};

}  // namespace

// A useRewardedAsInterstitial entry that yields no boolean counts as false, so interstitials then
// come from their own zone.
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

bool TapsellPlusMediation::IsValidZoneId(std::string_view zone) {
  // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  const auto hexAt = [&zone](size_t index) { return std::isxdigit(static_cast<unsigned char>(zone[index])) != 0; };
  if (zone.size() == 24) {
    for (size_t i = 0; i < zone.size(); ++i)
      if (!hexAt(i)) return false;
    return true;
  }
  if (zone.size() != 36) return false;
  for (size_t i = 0; i < zone.size(); ++i) {
    // The groups are 8-4-4-4-12 digits long, so the dashes fall at 8, 13, 18 and 23, and 32 digits
    // plus 4 dashes make 36 characters. Either letter case passes.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? zone[i] != '-' : !hexAt(i)) return false;
  }
  return true;
}

Platform::ITapsellNetwork& TapsellPlusMediation::Network() { return Service<Platform::ITapsellNetwork>(); }

bool TapsellPlusMediation::OnSupportedPlatform() { return Platform::IsAndroid(); }

void TapsellPlusMediation::SetILRDTrackSettings(bool trackIlrd, std::string currency,
                                                double revenuePerRewardedImpression, double revenuePerInterstitial) {
  _trackILRD = trackIlrd;
  _ilrdCurrency = std::move(currency);
  _revenuePerRewardedImpression = revenuePerRewardedImpression;
  _revenuePerInterstitialImpression = revenuePerInterstitial;
  // Logs the members rather than the parameters, since currency has been moved from by now.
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
  // Lets retries be scheduled again after an earlier DeInitialize.
  _deInitialized = false;
  MyDebug::Info("[TapsellPlusMediation] Initialize called. UseRewardedAsInterstitial={}",
                _zones._useRewardedAsInterstitial);
  // The zone checks come before any load cycle starts, so a throw leaves _initialized as it was.
  // Which interstitial zone is required depends on the flag: with it set, the plain interstitial
  // zone may be empty, and the other way round. The native zones are not checked here.
  if (_zones._rewardedPlacementID.empty())
    throw std::invalid_argument("TapsellMediation _rewardedPlacementID is not set.");
  if (!_zones._useRewardedAsInterstitial && _zones._interstitialPlacementID.empty())
    throw std::invalid_argument("TapsellMediation _interstitialPlacementID is not set.");
  if (_zones._useRewardedAsInterstitial && _zones._rewardedAsInterstitialPlacementID.empty())
    throw std::invalid_argument("TapsellMediation _rewardedAsInterstitialPlacementID is not set.");
  if (_zones._bannerPlacementID.empty()) throw std::invalid_argument("TapsellMediation _bannerPlacementID is not set.");
  for (const AdType adType : kFormats) _loads[adType].Begin();
  _natives.Start();
  // Must be set before SetRegulations, which returns at once on an uninitialised adapter, and
  // before the success event, so that a listener can start loading from it. Initialize itself
  // requests no ad.
  _initialized = true;
  MyDebug::Info("[TapsellPlusMediation] Initialized. SupportedPlatform={}", OnSupportedPlatform());
  SetRegulations();
  MiddleEventCaller::OnInitializeSuccess().Raise(this);
}

// Reads the consent afresh on each call, so it can be called again after the player's choice
// changes. Before Initialize it does nothing; Initialize calls it itself.
void TapsellPlusMediation::SetRegulations() {
  if (!_initialized) return;
  const bool granted = ConsentsHandler::IsGDPRConsentGranted();
  MyDebug::Info("[TapsellPlusMediation] SetRegulations: GDPR consent={}", granted);
  if (OnSupportedPlatform()) Network().SetUserConsent(granted);
}

void TapsellPlusMediation::DeInitialize() {
  // Set first, so that a load failing from here on schedules no retry. The flag stops only
  // retries: _initialized and the held ids keep their values.
  _deInitialized = true;
  MyDebug::Info("[TapsellPlusMediation] DeInitialize called");
  for (const AdType adType : kFormats) _loads[adType].ResetRetry();
  _natives.Stop();
}

// Loading

bool TapsellPlusMediation::IsReady(AdType adType) const {
  // Off Android this is true even before Initialize or a load, which is why the show methods test
  // _initialized separately and read the held id with a fallback.
  if (!OnSupportedPlatform()) return true;
  if (!_initialized) return false;
  switch (adType) {
    case AdType::Rewarded: return _rewardedResourceId.has_value();
    case AdType::Interstitial: return _interstitialResourceId.has_value();
    default: return _bannerResponseId.has_value();
  }
}

// Returns the member itself, so that OnLoaded can store an id for whichever format it is given.
// Formats other than the two named share the banner's member.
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
      // Has to agree with the request and show calls, which test the same flag: a rewarded zone
      // goes with the network's rewarded calls.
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

// The shared entry for first loads, reloads after a show and retries. It allows one request at a
// time per format; a call during a running request is logged and dropped, with no Request event.
void TapsellPlusMediation::Load(AdType adType) {
  if (adType == AdType::Banner) MyDebug::Verbose("[TapsellPlusMediation] LoadTapsellBanner called");
  if (!_initialized) return MyDebug::Info("[TapsellPlusMediation] Not initialized yet");
  const std::string& zone = ZoneOf(adType);
  if (zone.empty()) return MyDebug::Info("[TapsellPlusMediation] Zone ID not found for {}", EnumName(adType));
  TapsellLoadCycle& load = _loads[adType];
  if (load.loading) return MyDebug::Info("[TapsellPlusMediation] {} load already in progress", EnumName(adType));
  // Set before the event and the request. A listener that loads again from the Request event is
  // then turned away, and a request that fails inside the call can clear the flag without it being
  // set again afterwards.
  load.loading = true;
  MyDebug::Info("[TapsellPlusMediation] Loading {} ad with zone ID: {}", EnumName(adType), zone);
  Raise(adType, AdAction::Request);
  RequestFromNetwork(adType, zone);
}

void TapsellPlusMediation::RequestFromNetwork(AdType adType, const std::string& zone) {
  if (!OnSupportedPlatform()) {
    const char* testId = adType == AdType::Rewarded       ? "TEST REWARDED"
                         : adType == AdType::Interstitial ? "TEST INTERSTITIAL"
                                                          : "TEST BANNER";
    // The test ad is loaded before Load returns, so the Loaded event follows Request within the
    // same call.
    return OnLoaded(adType, testId);
  }
  // The format is captured by value because the answer can come after this call has returned.
  Platform::TapsellRequestCallbacks callbacks{
      .onLoaded = Guarded<const std::string&>(
          Self(), [adType](TapsellPlusMediation& adapter, const std::string& id) { adapter.OnLoaded(adType, id); }),
      .onFailed =
          Guarded<const std::string&>(Self(), [adType](TapsellPlusMediation& adapter, const std::string& message) {
            adapter.OnLoadFailed(adType, message);
          })};
  // A failure that CallNetwork reports itself ends in the same handler as the network's onFailed,
  // so both raise FailedLoad and lead to a retry.
  CallNetwork(
      [&] {
        if (adType == AdType::Banner) return Network().RequestBannerAd(zone, std::move(callbacks));
        if (adType == AdType::Interstitial && !_zones._useRewardedAsInterstitial)
          return Network().RequestInterstitialAd(zone, std::move(callbacks));
        // Serves rewarded ads and also interstitials from a rewarded zone. With the flag set, an
        // interstitial load sends the rewarded-as-interstitial zone here, yet its id is stored as
        // the interstitial's, so the two formats don't take each other's ads.
        Network().RequestRewardedAd(zone, std::move(callbacks));
      },
      [&](const std::string& message) { OnLoadFailed(adType, message); });
}

void TapsellPlusMediation::OnLoaded(AdType adType, const std::string& id) {
  switch (adType) {
    case AdType::Rewarded: MyDebug::Info("[TapsellPlusMediation] Rewarded loaded. ResourceId={}", id); break;
    case AdType::Interstitial: MyDebug::Info("[TapsellPlusMediation] Interstitial loaded. ResourceId={}", id); break;
    default: MyDebug::Info("[TapsellPlusMediation] Banner loaded. ResponseId={}", id); break;
  }
  // Stored before the Loaded event, so that a listener which shows the ad from that event finds it
  // ready.
  HeldId(adType) = id;
  _loads[adType].Succeed();
  Raise(adType, AdAction::Loaded);
}

void TapsellPlusMediation::OnLoadFailed(AdType adType, const std::string& message) {
  MyDebug::Info("[TapsellPlusMediation] {} load failed: {}", EnumName(adType), message);
  Raise(adType, AdAction::FailedLoad, AdError::Unknown);
  // Must be cleared before a retry runs, or Load would take the failed request for one still in
  // progress. It is still set during the FailedLoad event, so a load started from a listener there
  // is dropped and the retry does the asking.
  _loads[adType].loading = false;
  ScheduleRetry(adType);
}

// Retries

void TapsellPlusMediation::ScheduleRetry(AdType adType) {
  // A request can still be unanswered when the adapter is stopped; its late failure ends here.
  if (_deInitialized || !_initialized) return;
  AdManager* manager = AdManager::Instance();
  if (!manager) return MyDebug::LogWarning("[TapsellPlusMediation] AdManager.Instance is null, cannot schedule retry");
  if (!OnSupportedPlatform()) return;
  TapsellLoadCycle& load = _loads[adType];
  // No wait means the cycle has given up. Nothing more is scheduled then, and the format stays
  // empty until another caller loads it.
  const std::optional<double> wait = load.TakeRetryWait();
  if (!wait) return MyDebug::Info("{} retry timeout exceeded, giving up", EnumName(adType));
  MyDebug::Info("Scheduling {} retry in {:.1f}s", EnumName(adType), *wait);
  // The state is tested again when the wait ends, because DeInitialize may have run in the
  // meantime. The manager is passed in to run the wait.
  load.RetryAfter(*manager, *wait, {this, [this, adType] {
                                      if (!_deInitialized && _initialized) LoadAgain(adType);
                                    }});
}

// Rewarded and interstitial retries go through the public methods so that they leave the same log
// line as a first load.
void TapsellPlusMediation::LoadAgain(AdType adType) {
  if (adType == AdType::Rewarded) return LoadRewardedAd();
  if (adType == AdType::Interstitial) return LoadInterstitialAd();
  Load(adType);
}

// Rewarded

void TapsellPlusMediation::ShowRewardVideo() {
  // The error tells the two refusals apart: Offline for an adapter not yet initialised, NoFill for
  // one that holds no ad. Neither refusal starts a load.
  if (!_initialized) {
    MyDebug::Info("[TapsellPlusMediation] ShowRewardVideo called before initialization");
    return Raise(AdType::Rewarded, AdAction::FailedShow, AdError::Offline);
  }
  if (!IsRewardVideoReady()) {
    MyDebug::Info("[TapsellPlusMediation] ShowRewardVideo failed: ad not ready");
    return Raise(AdType::Rewarded, AdAction::FailedShow, AdError::NoFill);
  }
  // A copy, since the close and failure handlers reset the member. The fallback serves test mode,
  // where readiness doesn't prove that an id is held.
  const std::string id = _rewardedResourceId.value_or("");
  MyDebug::Info("[TapsellPlusMediation] Showing rewarded ad. ResourceId={}", id);
  if (!OnSupportedPlatform()) {
    // Test mode plays a full view inside this call: Show, RewardReceived, Closed, Completed, and
    // then the next load.
    OnRewardedOpened();
    return OnRewardedClosed(TapsellCloseState::Completed);
  }
  ShowOnNetwork(AdType::Rewarded, id);
}

void TapsellPlusMediation::OnRewardedOpened() {
  MyDebug::Info("[TapsellPlusMediation] Rewarded show started");
  // A skipped ad leaves RewardClosed set, as only a completed flow clears it. Without this reset,
  // the next ad's reward would find that old flag and raise Completed before its own Closed.
  ClearRewardFlags();
  Raise(AdType::Rewarded, AdAction::Show);
}

void TapsellPlusMediation::OnRewardedClosed(TapsellCloseState state) {
  MyDebug::Info("[TapsellPlusMediation] Rewarded closed. State={}", NameOf(state));
  // The reward is derived from the close state, as ShowCallbacks leaves onRewarded empty for this
  // format. It comes before Closed, so listeners get RewardReceived first. A skipped ad raises
  // Closed alone.
  if (state == TapsellCloseState::Completed) OnRewardedReward();
  Raise(AdType::Rewarded, AdAction::Closed);
  *RewardClosed = true;
  CompleteRewardIfDone();
  // The id is spent once shown. Dropping it before the reload keeps the format unready on Android
  // until a new ad arrives.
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
  // Completed needs both the reward and the close. After a full view the first call, from
  // OnRewardedReward, finds RewardClosed unset and returns; the second, from OnRewardedClosed,
  // finds both set and raises the event.
  if (!*RewardReady || !*RewardClosed) return;
  MyDebug::Info("[TapsellPlusMediation] Rewarded flow completed");
  // Cleared before the event, so that the flow can't be completed twice.
  ClearRewardFlags();
  Raise(AdType::Rewarded, AdAction::Completed);
}

void TapsellPlusMediation::OnRewardedFailed(const std::string& message) {
  MyDebug::Info("[TapsellPlusMediation] Rewarded show failed: {}", message);
  ClearRewardFlags();
  Raise(AdType::Rewarded, AdAction::FailedShow, AdError::Unknown);
  // An ad that failed to show is dropped rather than tried again; a fresh one is loaded.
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
    OnInterstitialOpened();
    // With a rewarded zone, Completed comes from the reward and so precedes Closed; with a plain
    // one it comes from the close and follows Closed.
    if (fromRewarded) OnInterstitialReward();
    return OnInterstitialClosed(TapsellCloseState::Completed);
  }
  ShowOnNetwork(AdType::Interstitial, id);
}

void TapsellPlusMediation::OnInterstitialOpened() {
  MyDebug::Info("[TapsellPlusMediation] Interstitial shown");
  Raise(AdType::Interstitial, AdAction::Show);
}

// Reached only when interstitials come from a rewarded zone. It raises Completed itself, which is
// why OnInterstitialClosed raises only Closed in that mode.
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
    // A plain interstitial has no reward callback, so its close state decides: Completed gives
    // Closed then Completed, and Skipped gives Closed alone.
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

// What the network tells of a full-screen show, for either format

Platform::TapsellShowCallbacks TapsellPlusMediation::ShowCallbacks(AdType adType) {
  const bool rewarded = adType == AdType::Rewarded;
  // Picking the handlers as member pointers lets both formats share one set of callbacks. This
  // works because each pair has the same signature, so a changed parameter must be changed in
  // both.
  const auto opened = rewarded ? &TapsellPlusMediation::OnRewardedOpened : &TapsellPlusMediation::OnInterstitialOpened;
  const auto closed = rewarded ? &TapsellPlusMediation::OnRewardedClosed : &TapsellPlusMediation::OnInterstitialClosed;
  const auto failed = rewarded ? &TapsellPlusMediation::OnRewardedFailed : &TapsellPlusMediation::OnInterstitialFailed;
  return {
      .onOpened = Guarded<>(Self(), [opened](TapsellPlusMediation& adapter) { (adapter.*opened)(); }),
      .onClicked = Guarded<>(Self(), [adType](TapsellPlusMediation& adapter) { adapter.OnShowClicked(adType); }),
      .onClosed = Guarded<TapsellCloseState>(
          Self(), [closed](TapsellPlusMediation& adapter, TapsellCloseState state) { (adapter.*closed)(state); }),
      .onFailed = Guarded<const std::string&>(
          Self(), [failed](TapsellPlusMediation& adapter, const std::string& message) { (adapter.*failed)(message); }),
      .onRewarded = {}};
}

void TapsellPlusMediation::ShowOnNetwork(AdType adType, const std::string& id) {
  const bool interstitial = adType == AdType::Interstitial;
  // True only for a plain interstitial. With the flag set, an interstitial is shown by
  // ShowRewardedAd, matching how it was requested, but still reports to the interstitial handlers.
  const bool asInterstitial = interstitial && !_zones._useRewardedAsInterstitial;
  Platform::TapsellShowCallbacks callbacks = ShowCallbacks(adType);
  if (interstitial && !asInterstitial) {
    // Only this case listens for the network's reward; for the rewarded format it would come on
    // top of the reward taken from the close state.
    callbacks.onRewarded = Guarded<>(Self(), [](TapsellPlusMediation& adapter) { adapter.OnInterstitialReward(); });
  }
  CallNetwork(
      [&] {
        if (asInterstitial) return Network().ShowInterstitialAd(id, std::move(callbacks));
        Network().ShowRewardedAd(id, std::move(callbacks));
      },
      [&](const std::string& message) { interstitial ? OnInterstitialFailed(message) : OnRewardedFailed(message); });
}

void TapsellPlusMediation::OnShowClicked(AdType adType) {
  if (adType == AdType::Rewarded) {
    MyDebug::Info("[TapsellPlusMediation] Rewarded clicked");
  } else {
    MyDebug::Info("[TapsellPlusMediation] Interstitial clicked");
  }
  Raise(adType, AdAction::Clicked);
}

// Banner

void TapsellPlusMediation::EnableBanner() {
  MyDebug::Info("[TapsellPlusMediation] EnableBanner called");
  // Earlier failures then don't count against this load. Enabling only loads; DisplayBanner puts
  // the banner on screen.
  _loads[AdType::Banner].ResetRetry();
  Load(AdType::Banner);
}

void TapsellPlusMediation::DisableBanner() {
  if (!_initialized) return;
  MyDebug::Info("[TapsellPlusMediation] DisableBanner called");
  // Hiding also drops the loaded banner, so enabling again has to load a new one. OnAdPurchased
  // takes this path too.
  HideBanner();
  _loads[AdType::Banner].ResetRetry();
}

void TapsellPlusMediation::DisplayBanner() {
  if (!_initialized) {
    MyDebug::Info("[TapsellPlusMediation] DisplayBanner called before initialization");
    return Raise(AdType::Banner, AdAction::FailedLoad, AdError::Offline);
  }
  // Returns without an event, so a caller can't tell from events whether no banner was loaded or
  // one is already showing.
  if (!IsBannerReady() || _showingBanner) return;
  if (!OnSupportedPlatform()) {
    MyDebug::Info("[TapsellPlusMediation] Displaying banner (editor/test mode)");
    return OnBannerShown(_bannerResponseId.value_or(""));
  }
  const std::string id = *_bannerResponseId;
  MyDebug::Info("[TapsellPlusMediation] Displaying banner. ResponseId={}", id);
  // Recorded before the call, because an answer given during it removes the id again. Inserted
  // afterwards, the id would stay in flight and a later hide would wait for an answer that had
  // already come.
  _bannerShowsInFlight.insert(id);
  // The callbacks carry the id they were made for, as a hide or a new load may have changed
  // _bannerResponseId by the time they run.
  Platform::TapsellBannerCallbacks callbacks{
      .onShown = Guarded<>(Self(), [id](TapsellPlusMediation& adapter) { adapter.OnBannerShown(id); }),
      .onClicked =
          Guarded<>(Self(), [](TapsellPlusMediation& adapter) { adapter.Raise(AdType::Banner, AdAction::Clicked); }),
      .onFailed = Guarded<const std::string&>(Self(), [id](TapsellPlusMediation& adapter, const std::string& message) {
        adapter.OnBannerFailed(id, message);
      })};
  CallNetwork([&] { Network().ShowBannerAd(id, std::move(callbacks)); },
              [&](const std::string& message) { OnBannerFailed(id, message); });
}

void TapsellPlusMediation::OnBannerShown(const std::string& id) {
  SettleBanner(id);
  MyDebug::Info("[TapsellPlusMediation] Banner shown");
  // False when the banner was hidden while its show was pending. For example, A is requested and
  // then hidden, which empties _bannerResponseId; when A's answer comes, SettleBanner destroys it
  // and the comparison fails. The Show event is raised all the same.
  _showingBanner = _bannerResponseId == id;
  Raise(AdType::Banner, AdAction::Show);
}

void TapsellPlusMediation::OnBannerFailed(const std::string& id, const std::string& message) {
  // A failed show is an answer too, so a destroy that was waiting for it runs now.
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
  // The id has to be read before the reset below. Off Android there is no network banner to
  // destroy.
  if (_bannerResponseId && OnSupportedPlatform()) DestroyBanner(*_bannerResponseId);
  _bannerResponseId.reset();
}

void TapsellPlusMediation::DestroyBanner(const std::string& id) {
  // The network must answer a pending show first; it destroys the banner once it has.
  if (_bannerShowsInFlight.contains(id)) {
    // HideBanner forgets the id right after this, so this set is what remembers that the banner
    // must still go.
    _bannerDestroyWhenSettled.insert(id);
    return;
  }
  Network().DestroyBannerAd(id);
}

void TapsellPlusMediation::SettleBanner(const std::string& id) {
  _bannerShowsInFlight.erase(id);
  // The erase returns 1 only if a hide came while the show was pending, so the banner is destroyed
  // once and one still wanted is left alone. Off Android both sets stay empty and the network
  // isn't called.
  if (_bannerDestroyWhenSettled.erase(id) > 0) Network().DestroyBannerAd(id);
}

// Revenue

void TapsellPlusMediation::ReportRevenue(AdType adType, const std::string& unit) {
  if (!_trackILRD) return;
  if (_ilrdCurrency.empty()) return MyDebug::LogWarning("OnILRD: ILRD Currency is not set");
  if (adType != AdType::Rewarded && adType != AdType::Interstitial)
    return MyDebug::LogWarning("OnILRD: ILRD can only be tracked for Rewarded or Interstitial ads");
  const double value = adType == AdType::Rewarded ? _revenuePerRewardedImpression : _revenuePerInterstitialImpression;
  // Only logs: the record is still sent, so the impression is counted without a usable price.
  if (value <= 0) MyDebug::Info("OnILRD: Revenue per impression is 0 or invalid, setting PriceAccuracy to Undisclosed");
  AdIlrdMetaData record(this, adType);
  record.Currency = _ilrdCurrency;
  record.Revenue = value;
  // A configured 0.02 is sent as Revenue 0.02 with Rate, while 0 is sent with Undisclosed. Rate
  // fits because the value is a configured figure and not one measured for this impression.
  record.priceAccuracy = value > 0 ? PriceAccuracy::Rate : PriceAccuracy::Undisclosed;
  record.ADNetwork = "TapsellPlus";
  record.ADUnitName = unit;
  MiddleEventCaller::OnILRD().Raise(record);
}

}  // namespace Brackenhold::Ads
