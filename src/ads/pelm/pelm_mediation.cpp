/*
 * Connects the house ad client to the game's ad system: requests to load, show and hide go out to
 * Advertisement, and the client's events come back as ad actions raised on MiddleEventCaller.
 * `_initialized` opens once the client reports its start, and requests before that are refused or
 * ignored. Errors lead to retries counted per format, with growing delays; the banner also has
 * delayed reloads and a repeating health check. The waiting routines run on PelmAdManager and
 * reach the adapter through a Handle, so each looks again at the adapter's state when it wakes.
 */
#include "ads/pelm/pelm_mediation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ads/ad_hubs.h"
#include "ads/ads_prefs.h"
#include "ads/house/advertisement.h"
#include "ads/house/pelm_ad_manager.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {

using House::AdFormat;
using House::Advertisement;
namespace Hub = House;

namespace {

constexpr std::array kClientFormats{AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded, AdFormat::native};

bool IsFullscreen(AdFormat format) { return format == AdFormat::interstitial || format == AdFormat::rewarded; }

/// The wait before a format's first retry after `error`, which later retries grow from; no retry comes sooner after
/// the one before.
double MinimumRetryInterval(AdFormat format, House::AdError error) {
  // The error is looked at before the format, so a banner without fill waits the no-fill delay and
  // not its own base delay.
  if (error == House::AdError::NoFill) return PelmMediation::NoFillRetryDelay;
  if (error == House::AdError::NetworkError || error == House::AdError::Timeout) {
    return PelmMediation::NetworkErrorRetryDelay;
  }
  return format == AdFormat::banner ? PelmMediation::BannerBaseRetryDelay : PelmMediation::BaseRetryDelaySeconds;
}

int RetryLimit(AdFormat format) {
  return format == AdFormat::banner ? PelmMediation::BannerMaxRetryCount : PelmMediation::MaxRetryCount;
}

}  // namespace

// Both sets of handlers are detached, since a start may still be under way. Waiting routines need
// no stop here: they find their Handle empty and end.
PelmMediation::~PelmMediation() {
  DetachStart();
  DetachEvents();
}

AdError PelmMediation::MapError(House::AdError error) {
  switch (error) {
    case House::AdError::None: return AdError::None;
    case House::AdError::Unknown: return AdError::Unknown;
    case House::AdError::NoFill: return AdError::NoFill;
    case House::AdError::NetworkError: return AdError::NetworkError;
    case House::AdError::InternalError: return AdError::InternalError;
    case House::AdError::InvalidRequest: return AdError::InvalidRequest;
    // A timeout is passed on as a network error, and an ad that is already loaded as no fill.
    // Errors without a case here, such as AdNotReady, become Undefined.
    case House::AdError::Timeout: return AdError::NetworkError;
    case House::AdError::AdAlreadyLoaded: return AdError::NoFill;
    default: return AdError::Undefined;
  }
}

AdType PelmMediation::AdTypeOf(AdFormat format) {
  switch (format) {
    case AdFormat::banner: return AdType::Banner;
    case AdFormat::interstitial: return AdType::Interstitial;
    case AdFormat::rewarded: return AdType::Rewarded;
    case AdFormat::native: return AdType::Native;
  }
  return AdType::Undefined;
}

void PelmMediation::Raise(AdFormat format, AdAction action, AdError error) {
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(this, AdTypeOf(format), action, error));
}

// An adapter that has not started reports nothing ready, so that the manager never picks it over one that can serve.
bool PelmMediation::IsReady(AdFormat format) const { return _initialized && Advertisement::IsFormatReady(format); }

bool PelmMediation::IsNativeBannerReady() const { return IsReady(AdFormat::native); }

// Starting.

void PelmMediation::Initialize() {
  // A second call during or after a start must not attach the handlers again. A failed start
  // clears both flags, so a later call can try once more.
  if (_initializing || _initialized) return;
  // Attached before the client is started, so that an answer given during InitializeAsync is
  // heard.
  AttachStart();
  _initializing = true;
  // Once ads are bought off, the client is started for rewarded ads alone.
  const std::vector<AdFormat> formats = AdsPrefs::IsAdPurchased()
                                            ? std::vector<AdFormat>{AdFormat::rewarded}
                                            : std::vector<AdFormat>(kClientFormats.begin(), kClientFormats.end());
  Advertisement::InitializeAsync(formats);
}

void PelmMediation::AttachStart() {
  Hub::Events::OnInitialized->Add({this, &PelmMediation::OnClientInitialized});
  Hub::Events::OnInitializeFailed->Add({this, &PelmMediation::OnClientInitializeFailed});
}

void PelmMediation::DetachStart() {
  Hub::Events::OnInitialized->Remove({this, &PelmMediation::OnClientInitialized});
  Hub::Events::OnInitializeFailed->Remove({this, &PelmMediation::OnClientInitializeFailed});
}

void PelmMediation::OnClientInitializeFailed(const std::string& message) {
  DetachStart();
  MyDebug::Info("PelmMediation initialization failed: {}", message);
  _initialized = false;
  _initializing = false;
}

void PelmMediation::OnClientInitialized() {
  DetachStart();
  // Detaching first keeps each handler attached once, even if an earlier start left them in place;
  // a doubled handler would raise each action twice.
  DetachEvents();
  AttachEvents();
  _initializing = false;
  // Set before the success is raised, because a listener may ask for an ad at once and would be
  // refused otherwise.
  _initialized = true;
  MiddleEventCaller::OnInitializeSuccess().Raise(this);
  // A banner that became ready before the handlers were attached sent its event unheard, so its
  // loading is reported here by hand.
  if (Advertisement::IsFormatReady(AdFormat::banner)) {
    OnLoaded({.format = AdFormat::banner});
  } else {
    LoadBanner();
  }
  StartHealthCheck();
}

// The formats share one handler for each kind of event, and the format in the event's data tells
// them apart.
void PelmMediation::AttachEvents() {
  using HouseEvents = House::Events;
  for (auto* event : {&HouseEvents::OnBannerAdLoaded, &HouseEvents::OnInterstitialAdLoaded,
                      &HouseEvents::OnRewardedAdLoaded, &HouseEvents::OnNativeAdLoaded}) {
    (*event)->Add({this, &PelmMediation::OnLoaded});
  }
  for (auto* event : {&HouseEvents::OnBannerAdError, &HouseEvents::OnInterstitialAdError,
                      &HouseEvents::OnRewardedAdError, &HouseEvents::OnNativeAdError}) {
    (*event)->Add({this, &PelmMediation::OnError});
  }
  for (auto* event : {&HouseEvents::OnBannerAdShown, &HouseEvents::OnInterstitialAdShown,
                      &HouseEvents::OnRewardedAdShown, &HouseEvents::OnNativeAdShown}) {
    (*event)->Add({this, &PelmMediation::OnShown});
  }
  for (auto* event : {&HouseEvents::OnBannerAdClicked, &HouseEvents::OnInterstitialAdClicked,
                      &HouseEvents::OnRewardedAdClicked, &HouseEvents::OnNativeAdClicked}) {
    (*event)->Add({this, &PelmMediation::OnClicked});
  }
  for (auto* event : {&HouseEvents::OnBannerAdClosed, &HouseEvents::OnInterstitialAdClosed,
                      &HouseEvents::OnRewardedAdClosed, &HouseEvents::OnNativeAdClosed}) {
    (*event)->Add({this, &PelmMediation::OnClosed});
  }
  HouseEvents::OnRewardedAdRewarded->Add({this, &PelmMediation::OnRewardGranted});
  HouseEvents::OnAdFormatAssetsLoaded->Add({this, &PelmMediation::OnAssetsLoaded});
  HouseEvents::OnNativeAdContentReady->Add({this, &PelmMediation::OnNativeContent});
}

// Has to name each event that AttachEvents names: one added there and forgotten here would go on
// calling the adapter after DeInitialize.
void PelmMediation::DetachEvents() {
  using HouseEvents = House::Events;
  for (auto* event : {&HouseEvents::OnBannerAdLoaded,    &HouseEvents::OnInterstitialAdLoaded,
                      &HouseEvents::OnRewardedAdLoaded,  &HouseEvents::OnNativeAdLoaded,
                      &HouseEvents::OnBannerAdError,     &HouseEvents::OnInterstitialAdError,
                      &HouseEvents::OnRewardedAdError,   &HouseEvents::OnNativeAdError,
                      &HouseEvents::OnBannerAdShown,     &HouseEvents::OnInterstitialAdShown,
                      &HouseEvents::OnRewardedAdShown,   &HouseEvents::OnNativeAdShown,
                      &HouseEvents::OnBannerAdClicked,   &HouseEvents::OnInterstitialAdClicked,
                      &HouseEvents::OnRewardedAdClicked, &HouseEvents::OnNativeAdClicked,
                      &HouseEvents::OnBannerAdClosed,    &HouseEvents::OnInterstitialAdClosed,
                      &HouseEvents::OnRewardedAdClosed,  &HouseEvents::OnNativeAdClosed,
                      &HouseEvents::OnRewardedAdRewarded}) {
    (*event)->RemoveAllOf(this);
  }
  // These two carry a format and an ad's content instead of AdEventData, so they cannot stand in
  // the list above.
  HouseEvents::OnAdFormatAssetsLoaded->RemoveAllOf(this);
  HouseEvents::OnNativeAdContentReady->RemoveAllOf(this);
}

void PelmMediation::DeInitialize() {
  // Has to run while `_initialized` is still true, because hiding the banner and destroying the
  // native ad both do nothing without it.
  OnAdPurchased();
  _initialized = false;
  _bannerAssetsReady = false;
  DetachStart();
  DetachEvents();
  StopRoutines();
}

// The client's events.

void PelmMediation::OnLoaded(const House::AdEventData& data) {
  // A load that succeeds ends the row of failures: the count starts over and a waiting retry is
  // stopped. The time of the last retry stays, so an error soon afterwards is still held to the
  // minimum interval.
  if (_retryCounts.contains(data.format)) _retryCounts[data.format] = 0;
  if (const auto routine = _retryRoutines.find(data.format); routine != _retryRoutines.end()) {
    Component::StopRoutine(routine->second);
    _retryRoutines.erase(routine);
  }
  Raise(data.format, AdAction::Loaded);
}

void PelmMediation::OnError(const House::AdEventData& data) {
  // A load that fails in the background is a load failure: only this adapter's own show fails its requester.
  const bool ownShow = _showPending[data.format];
  _showPending[data.format] = false;
  // An interstitial that fails while loading in the background gives FailedLoad; the same error
  // after ShowFullscreen gives FailedShow. Banner and native errors go out as FailedShow in both
  // cases.
  const AdAction action = IsFullscreen(data.format) && !ownShow ? AdAction::FailedLoad : AdAction::FailedShow;
  Raise(data.format, action, MapError(data.error));
  MyDebug::Verbose("PelmMediation ad error: {}", EnumName(data.error));
  if (ShouldRetry(data.format, data.error)) ScheduleRetry(data.format, data.error);
}

void PelmMediation::OnShown(const House::AdEventData& data) {
  // The show has been answered, so a later error of this format counts as one from the background.
  _showPending[data.format] = false;
  // Both marks are cleared at the start of a rewarded ad, so that what an earlier one left behind
  // cannot complete this one.
  if (data.format == AdFormat::rewarded) {
    *RewardReady = false;
    *RewardClosed = false;
  }
  if (data.format == AdFormat::banner) _showingBanner = true;
  Raise(data.format, AdAction::Show);
  MyDebug::Verbose("PelmMediation ad shown: {}", EnumName(data.format));
}

void PelmMediation::OnClicked(const House::AdEventData& data) {
  Raise(data.format, AdAction::Clicked);
  MyDebug::Verbose("PelmMediation ad clicked: {}", EnumName(data.format));
}

void PelmMediation::OnClosed(const House::AdEventData& data) {
  _showPending[data.format] = false;
  if (data.format == AdFormat::banner) _showingBanner = false;
  Raise(data.format, AdAction::Closed);
  MyDebug::Verbose("PelmMediation ad closed: {}", EnumName(data.format));
  switch (data.format) {
    case AdFormat::interstitial:
      // No reward is awaited here, so the close also completes the ad, and the next one is loaded
      // straight away.
      Raise(AdFormat::interstitial, AdAction::Completed);
      LoadInterstitialAd();
      break;
    case AdFormat::rewarded:
      *RewardClosed = true;
      CompleteRewardIfDone();
      LoadRewardedAd();
      break;
    case AdFormat::banner:
      // The reload after a close starts with a full set of retries.
      if (_retryCounts.contains(AdFormat::banner)) _retryCounts[AdFormat::banner] = 0;
      ReloadBannerLater(BannerReloadAfterCloseSeconds);
      break;
    case AdFormat::native: break;
  }
}

void PelmMediation::OnRewardGranted(const House::AdEventData& /*data*/) {
  Raise(AdFormat::rewarded, AdAction::RewardReceived);
  *RewardReady = true;
  CompleteRewardIfDone();
}

// The reward and the close may come in either order, and whichever comes second completes the ad.
// If the close comes first, the first call returns because no reward is marked, and the call from
// OnRewardGranted raises Completed. An ad closed without a reward never gets there. The marks are
// cleared before raising, so one ad completes once.
void PelmMediation::CompleteRewardIfDone() {
  if (!*RewardReady || !*RewardClosed) return;
  *RewardReady = false;
  *RewardClosed = false;
  Raise(AdFormat::rewarded, AdAction::Completed);
}

void PelmMediation::OnAssetsLoaded(const AdFormat& format) {
  // Only opens the gate that LoadBanner checks; the load itself comes with a later call, such as
  // that of the health check.
  if (format == AdFormat::banner) _bannerAssetsReady = true;
}

void PelmMediation::OnNativeContent(const House::NativeAdContent& content) {
  // A text that the client leaves out becomes an empty string, which the receiver has to treat as
  // missing.
  MiddleEventCaller::OnNativeBannerAdData().Raise(NativeBannerAdData(
      this, content.Title.value_or(""), content.Description.value_or(""), content.CallToAction.value_or(""),
      content.Icon, content.MainImage, NativeAdPlacements::Default));
}

// Loads and shows.

void PelmMediation::LoadFullscreen(AdFormat format) {
  if (!_initialized) return Raise(format, AdAction::FailedLoad, AdError::Offline);
  // A ready ad is neither loaded again nor reported again, unlike in LoadNative, which answers
  // with Loaded.
  if (!IsReady(format)) Advertisement::LoadAd(format);
}

void PelmMediation::ShowFullscreen(AdFormat format) {
  // Each refusal raises FailedShow, because whoever asked for the ad waits for an answer.
  if (!_initialized) return Raise(format, AdAction::FailedShow, AdError::Offline);
  if (!IsReady(format)) return Raise(format, AdAction::FailedShow, AdError::NoFill);
  // Marked before the call, so that an error raised inside ShowAd already counts as the failure of
  // this show.
  _showPending[format] = true;
  Advertisement::ShowAd(format);
}

void PelmMediation::LoadNative() {
  if (!_initialized) return Raise(AdFormat::native, AdAction::FailedLoad, AdError::Offline);
  if (IsReady(AdFormat::native)) return Raise(AdFormat::native, AdAction::Loaded);
  Advertisement::LoadAd(AdFormat::native);
}

void PelmMediation::EnableBanner() {
  if (!_initialized) return Raise(AdFormat::banner, AdAction::FailedShow, AdError::NoFill);
  // Asking for the banner anew gives it a full set of retries, whatever failed before.
  if (_retryCounts.contains(AdFormat::banner)) _retryCounts[AdFormat::banner] = 0;
  LoadBanner();
}

void PelmMediation::DisplayBanner() {
  if (!_initialized) return Raise(AdFormat::banner, AdAction::FailedLoad, AdError::Offline);
  // `_showingBanner` is set in OnShown and not here, so it follows what the client reports.
  if (IsReady(AdFormat::banner) && !_showingBanner) Advertisement::ShowAd(AdFormat::banner);
}

void PelmMediation::HideBanner() {
  if (!_initialized || !_showingBanner) return;
  _showingBanner = false;
  Advertisement::HideAd(AdFormat::banner);
}

void PelmMediation::DisableBanner() {
  if (_initialized) HideBanner();
}

// Takes down the banner and the native ad; interstitial and rewarded ads are not touched here.
void PelmMediation::OnAdPurchased() {
  if (_initialized) HideBanner();
  DestroyNativeBannerAd();
}

// Each refusal only logs and raises no action, so the retries and the health check can call this
// at any time without disturbing a listener.
void PelmMediation::LoadBanner() {
  if (!_initialized) return MyDebug::Verbose("Cannot load banner - service not initialized");
  if (!_bannerAssetsReady) return MyDebug::Verbose("Cannot load banner - assets not cached yet");
  if (IsReady(AdFormat::banner)) return MyDebug::Verbose("Banner already ready, skipping load");
  MyDebug::Verbose("Loading banner ad");
  Advertisement::LoadAd(AdFormat::banner);
}

// Native ads: the caller's views, converted once per set of views and keyed by their handles.

House::NativeAdReferences* PelmMediation::Converted(const NativeBannerReferences& references, bool create) {
  // The order of this array matters: it is compared slot by slot with the held handles, and the
  // converted references below are filled by index.
  const std::array<Node*, 6> nodes{references.TitleObject, references.DescriptionObject, references.CTAObject,
                                   references.IconObject,  references.LandscapeObject,   references.ContainerObject};
  // An entry is dropped only when none of its nodes is left; one living node is enough to keep it.
  std::erase_if(_pelmReferences, [](const ConvertedReferences& held) {
    return std::ranges::none_of(held.nodes, [](const Handle<Node>& node) { return node.Get() != nullptr; });
  });
  for (ConvertedReferences& held : _pelmReferences) {
    bool same = true;
    // All six slots have to match. A slot left out is null on both sides and so counts as equal.
    for (std::size_t i = 0; i < nodes.size(); ++i) same = same && held.nodes[i].Get() == nodes[i];
    if (same) return &held.references;
  }
  if (!create) return nullptr;
  ConvertedReferences made;
  for (std::size_t i = 0; i < nodes.size(); ++i) made.nodes[i] = nodes[i];
  made.references = {.TitleObject = nodes[0],
                     .DescriptionObject = nodes[1],
                     .CallToActionObject = nodes[2],
                     .IconObject = nodes[3],
                     .MainImageObject = nodes[4],
                     .ContainerObject = nodes[5]};
  _pelmReferences.push_back(std::move(made));
  return &_pelmReferences.back().references;
}

// The entry is found by its address. When the views were never converted the address is null,
// which matches no entry, and nothing is erased.
void PelmMediation::Forget(const NativeBannerReferences& references) {
  const House::NativeAdReferences* converted = Converted(references, false);
  std::erase_if(_pelmReferences,
                [converted](const ConvertedReferences& held) { return &held.references == converted; });
}

std::optional<NativeBannerAdData> PelmMediation::ShowNative(std::string_view placementId,
                                                            const NativeBannerReferences& references) {
  // Creates the entry if these views are new, so that HideNativeAd can later hand the client the
  // same one.
  const std::optional<House::NativeAdContent> content = Advertisement::ShowNativeAd(Converted(references, true));
  if (!content) return std::nullopt;
  return NativeBannerAdData(this, content->Title.value_or(""), content->Description.value_or(""),
                            content->CallToAction.value_or(""), content->Icon, content->MainImage, placementId);
}

std::optional<NativeBannerAdData> PelmMediation::ShowNativeBannerAd(const NativeBannerReferences& references) {
  if (!_initialized || !IsNativeBannerReady()) {
    Raise(AdFormat::native, AdAction::FailedShow, _initialized ? AdError::NoFill : AdError::Offline);
    return std::nullopt;
  }
  return ShowNative(NativeAdPlacements::Default, references);
}

std::optional<NativeBannerAdData> PelmMediation::ShowNativeAd(std::string_view placementId,
                                                              const NativeBannerReferences& references) {
  if (!_initialized) {
    Raise(AdFormat::native, AdAction::FailedShow, AdError::Offline);
    return std::nullopt;
  }
  // Readiness is not checked here, unlike in ShowNativeBannerAd: if the client has no content, the
  // caller gets an empty result and this adapter raises nothing itself.
  return ShowNative(placementId, references);
}

void PelmMediation::HideNativeBannerAd(const NativeBannerReferences& references) {
  HideNativeAd(NativeAdPlacements::Default, references);
}

void PelmMediation::HideNativeAd(std::string_view /*placementId*/, const NativeBannerReferences& references) {
  if (!_initialized) return;
  House::NativeAdReferences* converted = Converted(references, false);
  // Views that were not shown through this adapter, or are already hidden, have no entry, and the
  // client is not called.
  if (!converted) return;
  // `converted` points into the held entry, so the client has to be done with it before Forget
  // erases it.
  Advertisement::HideNativeAd(converted);
  Forget(references);
}

void PelmMediation::DestroyNativeBannerAd() {
  if (!_initialized) return;
  _pelmReferences.clear();
  Advertisement::DestroyNativeAd();
}

// Retries.

bool PelmMediation::ShouldRetry(AdFormat format, House::AdError error) const {
  if (!_initialized) return false;
  // Measured from when the last retry was scheduled, not from when it ran. An error inside the
  // interval starts no new retry, but one already waiting goes on.
  if (const auto last = _lastRetryTime.find(format);
      last != _lastRetryTime.end() && Time::Elapsed() - last->second < MinimumRetryInterval(format, error)) {
    return false;
  }
  const int count = _retryCounts.contains(format) ? _retryCounts.at(format) : 0;
  switch (error) {
    case House::AdError::NoFill:
    case House::AdError::NetworkError:
    case House::AdError::Timeout:
    case House::AdError::AdNotReady: return true;
    // The count holds the retries already scheduled, so 0 and 1 pass and an unknown error gets
    // two; an internal error gets three. The errors above are bounded by the limit in
    // ScheduleRetry alone.
    case House::AdError::Unknown: return count < 2;
    case House::AdError::InternalError: return count < 3;
    default: return false;
  }
}

void PelmMediation::ScheduleRetry(AdFormat format, House::AdError error) {
  int& count = _retryCounts[format];
  const int limit = RetryLimit(format);
  // At the limit the count goes back to zero, so a later error starts a new row of attempts. Only
  // the banner also gets a delayed reload; the other formats wait for a new request or error.
  if (count >= limit) {
    MyDebug::Verbose("Max retry attempts reached for {}. Giving up.", EnumName(format));
    count = 0;
    if (format == AdFormat::banner) ReloadBannerLater(BannerReloadAfterGiveUpSeconds);
    return;
  }
  const int attempt = ++count;
  _lastRetryTime[format] = Time::Elapsed();
  const double base = MinimumRetryInterval(format, error);
  // Each attempt waits half as long again as the one before, give or take a fifth. With a base of
  // 10 seconds, the first waits 8 to 12 and the third, at 22.5, waits 18 to 27. The cap is applied
  // last, so the random factor cannot exceed it.
  const double delay = std::min(base * std::pow(1.5, attempt - 1) * Random::Range(0.8f, 1.2f), MaxRetryDelaySeconds);
  MyDebug::Verbose("Retrying load for {}, attempt {}/{}, delay: {:.1f}s, error: {}", EnumName(format), attempt, limit,
                   delay, EnumName(error));
  House::PelmAdManager* host = House::PelmAdManager::Instance();
  if (!host) return;
  // A format has one waiting retry at a time; a new one replaces it, or both would load.
  if (const auto running = _retryRoutines.find(format); running != _retryRoutines.end()) {
    Component::StopRoutine(running->second);
  }
  _retryRoutines[format] = host->StartRoutine(RetryAfter(this, format, delay));
}

Routine PelmMediation::RetryAfter(Handle<PelmMediation> self, AdFormat format, double seconds) {
  co_await Delay(seconds);
  // The adapter may have gone during the wait, so the Handle is asked only now.
  if (PelmMediation* adapter = self.Get()) adapter->RetryNow(format);
}

void PelmMediation::RetryNow(AdFormat format) {
  // The entry goes first, because this code runs inside that very routine: a load that succeeds at
  // once would otherwise make OnLoaded stop it.
  _retryRoutines.erase(format);
  if (!_initialized || IsReady(format)) {
    MyDebug::Verbose("Skipping retry for {} - ad is already ready or service not initialized", EnumName(format));
    return;
  }
  switch (format) {
    case AdFormat::banner: return LoadBanner();
    case AdFormat::interstitial: return LoadInterstitialAd();
    case AdFormat::rewarded: return LoadRewardedAd();
    case AdFormat::native: return LoadNative();
  }
}

// The routine is not kept, so StopRoutines cannot end it and several may wait together. Each
// therefore checks on waking that the adapter lives, is started and still lacks a banner.
void PelmMediation::ReloadBannerLater(double seconds) {
  if (House::PelmAdManager* host = House::PelmAdManager::Instance()) {
    (void)host->StartRoutine(ReloadBannerAfter(this, seconds));
  }
}

Routine PelmMediation::ReloadBannerAfter(Handle<PelmMediation> self, double seconds) {
  co_await Delay(seconds);
  PelmMediation* adapter = self.Get();
  if (!adapter || !adapter->_initialized || adapter->IsBannerReady()) co_return;
  MyDebug::Verbose("Attempting delayed banner reload after {}s", seconds);
  adapter->LoadBanner();
}

void PelmMediation::StartHealthCheck() {
  // Without this stop, a second start would leave two checks running side by side.
  Component::StopRoutine(_bannerHealthCheckRoutine);
  if (House::PelmAdManager* host = House::PelmAdManager::Instance()) {
    _bannerHealthCheckRoutine = host->StartRoutine(CheckBanner(this));
  }
}

Routine PelmMediation::CheckBanner(Handle<PelmMediation> self) {
  for (;;) {
    // The wait comes first, as OnClientInitialized has just seen to the banner. The adapter is
    // looked up again in each round and not held across the wait.
    co_await Delay(BannerHealthCheckInterval);
    PelmMediation* adapter = self.Get();
    if (!adapter || !adapter->_initialized) co_return;
    // A banner on screen is left alone even when no further one is ready.
    if (!adapter->IsBannerReady() && !adapter->_showingBanner) {
      MyDebug::Verbose("Banner health check: Banner not ready, attempting to load");
      adapter->LoadBanner();
    }
  }
}

void PelmMediation::StopRoutines() {
  for (auto& [format, routine] : _retryRoutines) Component::StopRoutine(routine);
  Component::StopRoutine(_bannerHealthCheckRoutine);
  // With counts and times gone, a later start begins again at the first attempt and is not held
  // back by an old interval.
  _retryRoutines.clear();
  _retryCounts.clear();
  _lastRetryTime.clear();
}

void PelmMediation::ForceRetryBannerAd() {
  if (!_initialized) return MyDebug::Verbose("Cannot force banner retry - service not initialized");
  if (IsBannerReady()) return MyDebug::Verbose("Banner already ready, no retry needed");
  MyDebug::Verbose("Forcing banner ad retry");
  // Goes past ShouldRetry and so past the minimum interval, but it still uses up one attempt and
  // waits the banner's base delay. At the limit it takes the path of giving up, with the reload
  // that follows.
  ScheduleRetry(AdFormat::banner, House::AdError::None);
}

std::string PelmMediation::GetRetryStatus() const {
  std::string status = "=== Ad Retry Status ===";
  for (const AdFormat format : kClientFormats) {
    const int count = _retryCounts.contains(format) ? _retryCounts.at(format) : 0;
    // Readiness comes straight from the client and not through IsReady, so it can read True while
    // this adapter has not started.
    status += fmt::format("\n{}: Ready={}, Retries={}", EnumName(format),
                          Advertisement::IsFormatReady(format) ? "True" : "False", count);
  }
  return status;
}

}  // namespace Brackenhold::Ads
