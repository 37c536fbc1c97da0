/*
 * Picks which ad network serves each request and paces when the networks start and load. The
 * adapters in the settings are filtered by platform and ordered by preference into a cached
 * eligible list, which nearly every choice below walks from the front. `Initialize` starts the
 * first few of them one after another; each reports back through `MediationInitialized`, which
 * loads its rewarded ad, schedules its first interstitial and sets its banner. The static methods
 * act on the one live manager and give an empty or negative answer without it. Requests that no
 * network can serve are reported on the event hub as failed shows.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "ads/ad_hubs.h"
#include "ads/ads_prefs.h"
#include "ads/consent/consents_handler.h"
#include "ads/event_extension.h"
#include "ads/rules_constants.h"
#include "engine/core/saturating.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {
namespace {

// A tick is 100 nanoseconds, so 450,000,000 ticks are 45 seconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// The state that the static methods share. The banner pointer does not own its adapter; the
// settings of the manager do.
struct State {
  Handle<AdManager> instance;
  IAdService* bannerInstance = nullptr;
  bool openingInterstitial = false;
  std::int64_t lastInterstitialCloseTicks = 0;
};
PerRun<State> state;

/// What a request learns when no network can serve it.
void RaiseOffline(AdType adType) {
  // The adapter is null because the failure belongs to no network; reports then name it "Unknown".
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(nullptr, adType, AdAction::FailedShow, AdError::Offline));
}

bool Contains(const std::vector<Platform::Kind>& platforms, Platform::Kind kind) {
  return std::ranges::find(platforms, kind) != platforms.end();
}

}  // namespace

AdManager* AdManager::Instance() { return state->instance.Get(); }
// Without a manager the stored pointer is not handed out, since the adapter it points to may have
// gone with the manager's settings.
IAdService* AdManager::BannerInstance() { return Instance() ? state->bannerInstance : nullptr; }

// Lifecycle

void AdManager::OnCreated() {
  // The first manager stays in charge; a second one destroys its own node and registers nothing.
  if (Instance()) return GetNode().Destroy();
  // Attached here and detached in `OnDestroyed`, so closed interstitials are counted and the
  // cooldown restarts even while the manager is inactive.
  Events::OnInterstitialAdClosed->Add({this, &AdManager::HandleInterstitialData});
  state->instance = this;
  _eligibleDirty = true;
}

void AdManager::OnActivated() {
  if (!IsLive()) return;
  Events::OnInitializeSuccess->Add({this, &AdManager::MediationInitialized});
  Events::OnAdAction->Add(&EventExtension::LogAdEvent);
  Events::OnILRD->Add(&EventExtension::LogIlrd);
  Events::OnAdAction->Add({this, &AdManager::OnAdActionForBanner});
}

// Also detaches what `OnStarted` and `Initialize` attach later, so no event calls into an inactive
// manager while it still waits for consent or for its opening ad.
void AdManager::OnDeactivated() {
  if (!IsLive()) return;
  Events::OnInitializeSuccess->Remove({this, &AdManager::MediationInitialized});
  Events::OnAdAction->Remove(&EventExtension::LogAdEvent);
  Events::OnILRD->Remove(&EventExtension::LogIlrd);
  Events::OnAdAction->Remove({this, &AdManager::OnAdActionForBanner});
  Events::OnInterstitialAdReady->Remove({this, &AdManager::ShowOpeningInterstitial});
  ConsentsHandler::OnAuthorizationDecided->Remove({this, &AdManager::Initialize});
  ConsentsHandler::OnAuthorizationDecided->Remove(&AdManager::SetAllMediationsRegulations);
}

void AdManager::OnStarted() {
  if (!IsLive()) return;
  switch (_settings.initType) {
    // Nothing starts until someone calls `Initialize`.
    case InitType::Manual: return;
    case InitType::Start: return Initialize();
    case InitType::AfterConsent:
      if (ConsentsHandler::IsAuthorizationDecided()) return Initialize();
      // Attached before the authorization is asked for, so that a decision made during that call
      // is not missed.
      ConsentsHandler::OnAuthorizationDecided->Add({this, &AdManager::Initialize});
      return ConsentsHandler::HandleATTAuthorization();
  }
  throw std::out_of_range("initType");
}

void AdManager::OnDestroyed() { Events::OnInterstitialAdClosed->Remove({this, &AdManager::HandleInterstitialData}); }

// The eligible networks

std::vector<IAdService*> AdManager::GetAvailableMediationsForPlatform() {
  // Reads the settings afresh at each call and skips empty entries; the order is that of the
  // settings.
  const AdManager* manager = Instance();
  if (!manager) return {};
  std::vector<IAdService*> available;
  for (const auto& adapter : manager->_settings.availableMediations) {
    if (adapter && Contains(adapter->SupportedPlatforms(), Platform::Device().kind)) available.push_back(adapter.get());
  }
  if (available.empty()) {
    MyDebug::LogWarning(
        "AdManager: No available mediations for current platform. Check SupportedPlatforms and build setup.");
  }
  return available;
}

// The list is rebuilt only when marked dirty, which creation and `SetPreferredMediation` do. A
// caller that waits between steps must copy it, because a rebuild replaces the contents behind the
// reference.
const std::vector<IAdService*>& AdManager::Eligible() {
  if (!_eligibleDirty) return _eligible;
  std::vector<IAdService*> adapters = GetAvailableMediationsForPlatform();
  std::vector<std::string> preferred = AdsPrefs::PreferredMediations();
  const std::string debugName = AdsPrefs::DebugMediation();
  // In debug mode a named network stands alone: the others are removed, and if none bears the name
  // the list is empty.
  if (AnalyticsPrefs::UserDebugMode() && !debugName.empty()) {
    std::erase_if(adapters, [&](const IAdService* adapter) { return adapter->FriendlyName() != debugName; });
    preferred = {debugName};
  }
  // The rank is the position in the preferred names; a network that is not named gets the size of
  // the list, which is how the partition tells it apart.
  const auto rank = [&](const IAdService* adapter) {
    return std::ranges::find(preferred, adapter->FriendlyName()) - preferred.begin();
  };
  // Named networks move to the front and only they are sorted, while the rest keep the order of
  // the settings. With A, C, B in the settings and B, A preferred, the partition gives A, B, C and
  // the sort B, A, C.
  const auto end = std::stable_partition(adapters.begin(), adapters.end(), [&](const IAdService* adapter) {
    return rank(adapter) < std::ssize(preferred);
  });
  std::stable_sort(adapters.begin(), end, [&](const IAdService* a, const IAdService* b) { return rank(a) < rank(b); });
  _eligible = std::move(adapters);
  _eligibleDirty = false;
  return _eligible;
}

std::vector<std::string> AdManager::GetAvailableMediations() {
  AdManager* manager = Instance();
  if (!manager) return {};
  std::vector<std::string> names;
  for (const IAdService* adapter : manager->Eligible()) names.push_back(adapter->FriendlyName());
  return names;
}

// Without stored names the first eligible network counts as the preferred one; the list is empty
// only if there is none.
std::vector<std::string> AdManager::PreferredMediations() {
  std::vector<std::string> stored = AdsPrefs::PreferredMediations();
  if (!stored.empty()) return stored;
  std::vector<std::string> available = GetAvailableMediations();
  if (available.empty()) return {};
  return {available.front()};
}

// Compares the dynamic type exactly, so asking for a base class finds nothing. It searches all the
// settings, including networks that do not support this platform.
IAdService* AdManager::GetService(const std::type_info& type) {
  const AdManager* manager = Instance();
  if (!manager) return nullptr;
  for (const auto& adapter : manager->_settings.availableMediations) {
    if (!adapter) continue;
    const IAdService& kind = *adapter;
    if (typeid(kind) == type) return adapter.get();
  }
  return nullptr;
}

// Starting

void AdManager::Initialize() {
  if (!IsLive()) return;
  // The start is detached from the decision so that a later decision does not start the networks
  // again. The regulations listener is removed before it is added, so repeated calls leave just
  // one.
  ConsentsHandler::OnAuthorizationDecided->Remove({this, &AdManager::Initialize});
  ConsentsHandler::OnAuthorizationDecided->Remove(&AdManager::SetAllMediationsRegulations);
  ConsentsHandler::OnAuthorizationDecided->Add(&AdManager::SetAllMediationsRegulations);
  ConsentsHandler::SetTargetChildren(_settings.coppaFlag);
  StartRoutine(StartMediations());
  const int coefficient = *RulesConstants::SessionCoeffToShowOpenAd;
  // The first test keeps the remainder from dividing by zero. With a coefficient of 3, sessions 3,
  // 6 and 9 ask for an opening interstitial.
  if (coefficient >= 1 && AnalyticsPrefs::SessionCount() % coefficient == 0) {
    state->openingInterstitial = true;
    Events::OnInterstitialAdReady->Add({this, &AdManager::ShowOpeningInterstitial});
  }
}

// The setting counts the networks started beside the first: 0 starts one, 2 starts up to three,
// and a negative number starts none.
Routine AdManager::StartMediations() {
  if (_settings.parallelMediationCount < 0) co_return;
  // A copy: the eligible list may be rebuilt while the starts are staggered.
  const std::vector<IAdService*> eligible = Eligible();
  const auto count = std::min<std::ptrdiff_t>(std::ssize(eligible), _settings.parallelMediationCount + 1);
  for (std::ptrdiff_t i = 0; i < count; ++i) {
    // The first network starts at once and each later one `kStaggerSeconds` after the one before.
    if (i > 0) co_await Delay(kStaggerSeconds);
    // The eligible list holds bare pointers, so the owning pointer is looked up here and passed
    // on; it keeps the adapter alive through the waits of `StartOne`.
    for (const auto& adapter : _settings.availableMediations) {
      if (adapter.get() == eligible[i]) StartRoutine(StartOne(adapter));
    }
  }
}

// Regulations and user id are set before the first attempt, so the network starts with them. The
// attempt is repeated every `kStartRetrySeconds`, without a limit, until the adapter says it is
// initialized.
Routine AdManager::StartOne(std::shared_ptr<IAdService> adapter) {
  adapter->SetRegulations();
  if (!_settings.UserId.empty()) adapter->SetUserId(_settings.UserId);
  while (!adapter->IsInitialized()) {
    MyDebug::Verbose("Trying to initialize {}", adapter->FriendlyName());
    adapter->Initialize();
    co_await Delay(kStartRetrySeconds);
  }
}

bool AdManager::IsInitialized() {
  AdManager* manager = Instance();
  return manager && std::ranges::any_of(manager->Eligible(), &IAdService::IsInitialized);
}

// Rewarded ads are loaded even for a player who bought the ads away, while interstitials and
// banners are held back by the purchase. The adapter is told of the purchase last, since it may
// have missed the moment itself.
void AdManager::MediationInitialized(IAdService* adapter) {
  if (!adapter) return;
  const std::string name = adapter->FriendlyName();
  AdsPrefs::IncrementInitializationCount(name);
  MyDebug::Info("  Mediation Initialized: {} - {}", name, AdsPrefs::GetInitializationCount(name));
  LoadRewardedAd(*adapter);
  ScheduleFirstInterstitialLoad(*adapter);
  SetBannerActiveState(*adapter);
  if (AdsPrefs::IsAdPurchased()) adapter->OnAdPurchased();
}

void AdManager::SetBannerActiveState(IAdService& adapter) {
  MyDebug::Verbose("SetBannerActiveState: {}", CanShowBanner());
  if (CanShowBanner()) {
    MyDebug::Verbose("LoadBanner: {}", adapter.FriendlyName());
    adapter.EnableBanner();
  } else {
    adapter.DisableBanner();
  }
}

void AdManager::SetAllMediationsRegulations() {
  AdManager* manager = Instance();
  if (!manager) return;
  for (IAdService* adapter : manager->Eligible()) adapter->SetRegulations();
}

// Interstitial pacing

void AdManager::LoadInterstitialAd(IAdService& adapter) {
  if (!AdsPrefs::IsAdPurchased()) adapter.LoadInterstitialAd();
}

// Delays the first load by half the gameplay cooldown, up to the maximum, as no interstitial is
// wanted at once. A second report from an adapter that is still waiting is ignored.
void AdManager::ScheduleFirstInterstitialLoad(IAdService& adapter) {
  if (_pendingInitialInterstitial.contains(&adapter)) return;
  const double cooldown = *RulesConstants::IVInGameplayCooldownSeconds;
  const double half = cooldown / 2;
  // A cooldown of 20 gives 10 seconds, or the maximum if that is less. Zero, negative, infinite
  // and NaN values give no delay.
  const double delay =
      (!std::isfinite(cooldown) || cooldown <= 0 || half < 0) ? 0 : std::min(half, MaxInitialInterstitialDelaySeconds);
  if (delay == 0 || _initialInterstitialLoadsReleased) return LoadInterstitialAd(adapter);
  for (const auto& owned : _settings.availableMediations) {
    if (owned.get() != &adapter) continue;
    // Noted before the routine starts, because the routine removes the entry when its wait is
    // over.
    _pendingInitialInterstitial.insert(&adapter);
    StartRoutine(WaitForFirstInterstitial(owned, Time::RealtimeSinceStartup() + delay));
  }
}

Routine AdManager::WaitForFirstInterstitial(std::shared_ptr<IAdService> adapter, double deadline) {
  // The delay wakes an idle game in time; a release ends it among the waits of its frame or of the next.
  try {
    co_await DelayRealtime(deadline - Time::RealtimeSinceStartup(), _initialLoadsRelease.Token());
  } catch (const OperationCanceled&) {  // NOLINT(bugprone-empty-catch): released before the delay's end.
  }
  // Reached after the full delay and after a release alike. The adapter is asked again whether it
  // is initialized, as that may have changed during the wait.
  _pendingInitialInterstitial.erase(adapter.get());
  if (adapter->IsInitialized()) LoadInterstitialAd(*adapter);
}

// Works once: it ends the waits under way, and the flag makes adapters that report later load
// without a delay.
void AdManager::ReleaseInitialInterstitialLoads() {
  if (_initialInterstitialLoadsReleased) return;
  _initialInterstitialLoadsReleased = true;
  _initialLoadsRelease.Cancel();
  if (!_pendingInitialInterstitial.empty()) {
    MyDebug::Info("Interstitial wanted before the initial delay elapsed; releasing {} pending load(s).",
                  _pendingInitialInterstitial.size());
    // An idle game might not run a frame soon, and the released waits need one to go on.
    WakeIn(0);
  }
}

// With a cooldown of 60, a close 45 seconds ago still blocks and one 60 seconds ago does not.
// Before the first close the stored time is 0, so the elapsed time is huge and nothing blocks.
bool AdManager::IsIvInGameplayCooldown() {
  const double cooldown = *RulesConstants::IVInGameplayCooldownSeconds;
  if (cooldown <= 0) return false;
  const double passed = static_cast<double>(Time::UtcTicks() - state->lastInterstitialCloseTicks) / kTicksPerSecond;
  return passed < cooldown;
}

void AdManager::ToggleIvInGameplayCooldown() { state->lastInterstitialCloseTicks = Time::UtcTicks(); }

// Runs on every interstitial close, whichever network showed it, so the cooldown counts from the
// close and not from the show.
void AdManager::HandleInterstitialData() {
  AdsPrefs::SetInterstitialWatchCount(SaturatingAdd(AdsPrefs::InterstitialWatchCount(), 1));
  ToggleIvInGameplayCooldown();
}

// Asking has an effect: when everything permits an ad but none is ready, the delayed first loads
// are released. A purchase, a cooldown or a veto returns earlier and leaves them waiting.
bool AdManager::CanShowInterstitial() {
  AdManager* manager = Instance();
  if (!manager || AdsPrefs::IsAdPurchased() || IsIvInGameplayCooldown() || !IsInitialized()) return false;
  if (*IsInterstitialVetoed && (*IsInterstitialVetoed)()) return false;
  if (std::ranges::any_of(manager->Eligible(), &IAdService::IsInterstitialReady)) return true;
  manager->ReleaseInitialInterstitialLoads();
  return false;
}

// Neither purchase, cooldown nor veto applies to rewarded ads. `IsInitialized` is false without a
// manager, which is why it must be tested before the pointer is used.
bool AdManager::CanShowRewardVideo() {
  AdManager* manager = Instance();
  return IsInitialized() && std::ranges::any_of(manager->Eligible(), &IAdService::IsRewardVideoReady);
}

// Choosing and showing

IAdService* AdManager::ChooseReady(const std::string& preferred, bool (IAdService::*isReady)() const) {
  // The preferred network wins only if it is ready; otherwise the first ready one in eligible
  // order is taken.
  const std::vector<IAdService*>& eligible = Eligible();
  for (IAdService* adapter : eligible) {
    if (adapter->FriendlyName() == preferred && (adapter->*isReady)()) return adapter;
  }
  for (IAdService* adapter : eligible) {
    if ((adapter->*isReady)()) return adapter;
  }
  return nullptr;
}

bool AdManager::TryGetRewardedAd(IAdService*& adapter) {
  // A positive answer implies a live manager, so `Instance()` can be used without a test here.
  adapter = CanShowRewardVideo()
                ? Instance()->ChooseReady(AdsPrefs::PreferredRewarded(), &IAdService::IsRewardVideoReady)
                : nullptr;
  return adapter != nullptr;
}

bool AdManager::TryGetInterstitialAd(IAdService*& adapter) {
  adapter = CanShowInterstitial()
                ? Instance()->ChooseReady(AdsPrefs::PreferredInterstitial(), &IAdService::IsInterstitialReady)
                : nullptr;
  return adapter != nullptr;
}

// `exceptionAdapter` counts as usable even if it does not report a ready banner, which lets a
// network that has just announced its banner be chosen.
bool AdManager::TryGetBannerAd(IAdService*& adapter, const IAdService* exceptionAdapter) {
  adapter = nullptr;
  AdManager* manager = Instance();
  if (!manager || !manager->CanShowBanner()) return false;
  const auto usable = [&](IAdService* candidate) {
    return candidate == exceptionAdapter || candidate->IsBannerReady();
  };
  const std::string preferred = AdsPrefs::PreferredBanner();
  const std::vector<IAdService*>& eligible = manager->Eligible();
  for (IAdService* candidate : eligible) {
    if (candidate->FriendlyName() == preferred && usable(candidate)) return (adapter = candidate) != nullptr;
  }
  for (IAdService* candidate : eligible) {
    if (usable(candidate)) return (adapter = candidate) != nullptr;
  }
  return false;
}

void AdManager::ShowRewardVideo() {
  IAdService* adapter = nullptr;
  if (TryGetRewardedAd(adapter)) {
    // The place is set before the show, because the records raised during the show read it.
    LastPlaces().LastRewardedAdPlace = AdPlace::Unknown;
    return adapter->ShowRewardVideo();
  }
  RaiseOffline(AdType::Rewarded);
}

void AdManager::ShowInterstitialVideo() {
  // A purchase raises the error event directly, with no action record, so this refusal does not
  // reach the listeners of `OnAdAction`.
  if (AdsPrefs::IsAdPurchased()) return Events::OnInterstitialAdError->Raise("Cannot show ad, no ad is purchased");
  IAdService* adapter = nullptr;
  if (TryGetInterstitialAd(adapter)) {
    LastPlaces().LastInterstitialAdPlace = AdPlace::Unknown;
    return adapter->ShowInterstitialVideo();
  }
  RaiseOffline(AdType::Interstitial);
}

void AdManager::ShowOpeningInterstitial() {
  // Detached at the first ready interstitial, so ads that become ready later in the session do not
  // open on their own.
  Events::OnInterstitialAdReady->Remove({this, &AdManager::ShowOpeningInterstitial});
  if (state->openingInterstitial && CanShowInterstitial()) {
    state->openingInterstitial = false;
    ShowInterstitialVideo();
  }
}

// Banner

bool AdManager::CanShowBanner() const { return !AdsPrefs::IsAdPurchased(); }

void AdManager::OnAdActionForBanner(const AdActionMetaData& record) {
  if (record.adType == AdType::Banner && record.adAction == AdAction::Loaded && record.Mediation) {
    BannerLoaded(record.Mediation);
  }
}

// Chooses again each time a banner loads. If B loads while the preferred A is ready, A is chosen
// and B is hidden; if A is not ready, B is shown although it is not preferred.
void AdManager::BannerLoaded(IAdService* loaded) {
  MyDebug::Verbose("BannerLoaded called with: {}, IsBannerReady: {}", loaded->FriendlyName(), loaded->IsBannerReady());
  IAdService* chosen = nullptr;
  if (!TryGetBannerAd(chosen, loaded)) return;
  if (chosen != loaded) {
    MyDebug::Info("Ignoring {} banner, {} can show banner", loaded->FriendlyName(), chosen->FriendlyName());
    loaded->HideBanner();
  }
  IAdService* current = BannerInstance();
  MyDebug::Info("Changing banner from {} to {}", current ? current->FriendlyName() : "", chosen->FriendlyName());
  state->bannerInstance = chosen;
  DisplayBannerIfPossible();
}

// All the other banners are hidden first, even when none can be shown afterwards, so two networks
// do not display at the same time.
void AdManager::DisplayBannerIfPossible() {
  AdManager* manager = Instance();
  if (!manager) return MyDebug::Info("Cannot show banner ad, instance is null");
  IAdService* banner = BannerInstance();
  for (IAdService* adapter : manager->Eligible()) {
    if (adapter != banner) adapter->HideBanner();
  }
  // The debug toggle can ask before any banner has loaded.
  if (!banner) return MyDebug::Info("Cannot show banner ad, no banner has loaded");
  if (!manager->CanShowBanner()) return MyDebug::Info("Cannot show banner ad, ad is purchased");
  MyDebug::Verbose("DisplayBannerIfPossible {}", banner->FriendlyName());
  banner->DisplayBanner();
}

void AdManager::HideBanner() { HideBanner(BannerInstance()); }

void AdManager::HideBanner(IAdService* adapter) {
  if (adapter) adapter->HideBanner();
}

bool AdManager::ShowingBanner() {
  const IAdService* banner = BannerInstance();
  return banner && banner->ShowingBanner();
}

// Native ads

IAdService* AdManager::ServingNative(std::string_view placementId) {
  const std::string preferred = AdsPrefs::PreferredNative();
  const auto serves = [&](const IAdService* adapter) {
    return adapter->SupportsNativePlacement(placementId) && adapter->IsInitialized();
  };
  const std::vector<IAdService*>& eligible = Eligible();
  if (!preferred.empty()) {
    for (IAdService* adapter : eligible) {
      if (adapter->FriendlyName() == preferred && serves(adapter)) return adapter;
    }
  }
  for (IAdService* adapter : eligible) {
    if (serves(adapter)) return adapter;
  }
  return nullptr;
}

// Asks only the serving network, the same one that `LoadNativeAd` and `ShowNativeAd` use, so a
// load and its check go to the same place while the preferences and started networks stay as they
// are.
bool AdManager::IsNativeAdReady(std::string_view placementId) {
  AdManager* manager = Instance();
  IAdService* serving = manager ? manager->ServingNative(placementId) : nullptr;
  return serving && serving->IsNativeAdReady(placementId);
}

void AdManager::LoadNativeAd(std::string_view placementId) {
  AdManager* manager = Instance();
  IAdService* serving = manager ? manager->ServingNative(placementId) : nullptr;
  if (!serving) return MyDebug::Info("[AdManager] LoadNativeAd('{}') skipped; no mediation serves it.", placementId);
  serving->LoadNativeAd(placementId);
}

std::optional<NativeBannerAdData> AdManager::ShowNativeAd(std::string_view placementId,
                                                          const NativeBannerReferences& references) {
  if (IsNativeAdReady(placementId))
    return Instance()->ServingNative(placementId)->ShowNativeAd(placementId, references);
  // The record points to the caller's references, which are sure to live only during this call; a
  // listener must not keep the pointer.
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(nullptr, AdType::Native, AdAction::FailedShow, AdError::NoFill,
                                                         std::string(placementId), &references));
  return std::nullopt;
}

// Goes to every network that supports the placement, since the one that serves it now need not be
// the one that showed the ad.
void AdManager::HideNativeAd(std::string_view placementId, const NativeBannerReferences& references) {
  AdManager* manager = Instance();
  if (!manager) return;
  for (IAdService* adapter : manager->Eligible()) {
    if (adapter->SupportsNativePlacement(placementId)) adapter->HideNativeAd(placementId, references);
  }
}

bool AdManager::RendersNativeContentItself(std::string_view placementId) {
  AdManager* manager = Instance();
  IAdService* serving = manager ? manager->ServingNative(placementId) : nullptr;
  return serving && serving->RendersNativeContentItself();
}

// Takes the first initialized network that supports native banners, without regard to the
// preferred native name.
void AdManager::LoadNativeBannerAd() {
  AdManager* manager = Instance();
  if (manager) {
    for (IAdService* adapter : manager->Eligible()) {
      if (adapter->SupportsNativeBanner() && adapter->IsInitialized()) return adapter->LoadNativeBannerAd();
    }
  }
  MyDebug::Info("No mediation supports native banner ads or is initialized.");
}

std::optional<NativeBannerAdData> AdManager::ShowNativeBannerAd(const NativeBannerReferences& references) {
  AdManager* manager = Instance();
  if (manager) {
    for (IAdService* adapter : manager->Eligible()) {
      // Showing asks for a ready banner rather than an initialized network, so it may pick a
      // different network from the one that the last load went to.
      if (adapter->SupportsNativeBanner() && adapter->IsNativeBannerReady())
        return adapter->ShowNativeBannerAd(references);
    }
  }
  MyDebug::Info("[AdManager] ShowNativeBannerAd failed; no ready native mediation.");
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(nullptr, AdType::Native, AdAction::FailedShow, AdError::NoFill,
                                                         std::string(NativeAdPlacements::Default), &references));
  return std::nullopt;
}

void AdManager::HideNativeBannerAd(const NativeBannerReferences& references) {
  AdManager* manager = Instance();
  if (!manager) return;
  for (IAdService* adapter : manager->Eligible()) {
    if (adapter->SupportsNativeBanner()) adapter->HideNativeBannerAd(references);
  }
}

void AdManager::DestroyNativeBannerAd() {
  AdManager* manager = Instance();
  if (!manager) return;
  for (IAdService* adapter : manager->Eligible()) {
    if (adapter->SupportsNativeBanner()) adapter->DestroyNativeBannerAd();
  }
}

bool AdManager::IsNativeBannerReady() {
  AdManager* manager = Instance();
  return manager && std::ranges::any_of(manager->Eligible(), [](const IAdService* adapter) {
           return adapter->SupportsNativeBanner() && adapter->IsNativeBannerReady();
         });
}

// Settings and purchases

void AdManager::HandleAdPurchase() {
  // Stored before the adapters are told, so that any question they raise in response already sees
  // the purchase. It is stored even without a manager, and adapters that start later learn of it
  // in `MediationInitialized`.
  AdsPrefs::SetIsAdPurchased(true);
  AdManager* manager = Instance();
  if (!manager) return;
  for (IAdService* adapter : manager->Eligible()) adapter->OnAdPurchased();
}

void AdManager::HandleAdPurchaseCleared() {
  AdsPrefs::SetIsAdPurchased(false);
  AdManager* manager = Instance();
  if (!manager) return;
  for (IAdService* adapter : manager->Eligible()) {
    // A network that is not yet initialized is skipped; it gets its banner and interstitial when
    // it reports its start.
    if (!adapter->IsInitialized()) continue;
    manager->SetBannerActiveState(*adapter);
    LoadInterstitialAd(*adapter);
  }
}

void AdManager::OpenTestSuite() {
  AdManager* manager = Instance();
  // A manager without networks has no test suite to open.
  if (!manager || manager->Eligible().empty()) return;
  manager->Eligible().front()->OpenTestSuite();
}

void AdManager::SetPreferredMediation(const std::vector<std::string>& names, std::string_view banner,
                                      std::string_view interstitial, std::string_view rewarded,
                                      std::string_view native) {
  MyDebug::Verbose("PreferredBanner: {}, PreferredInterstitial: {}, PreferredRewarded: {}, PreferredNative: {}", banner,
                   interstitial, rewarded, native);
  AdsPrefs::SetPreferredMediations(names);
  // The order changes at the next use of the list; networks already started stay as they are, and
  // none is started here.
  if (AdManager* manager = Instance()) manager->_eligibleDirty = true;
  AdsPrefs::SetPreferredBanner(banner);
  AdsPrefs::SetPreferredInterstitial(interstitial);
  AdsPrefs::SetPreferredRewarded(rewarded);
  AdsPrefs::SetPreferredNative(native);
}

void AdManager::SetPreferredMediation(std::string_view name, std::string_view banner, std::string_view interstitial,
                                      std::string_view rewarded) {
  // A single name becomes a list of one, and the native preference is reset, so native ads follow
  // the eligible order.
  SetPreferredMediation({std::string(name)}, banner, interstitial, rewarded, {});
}

void AdManager::SetTestDeviceIds(const std::vector<std::string>& ids) {
  if (Instance()) *TestDeviceIds = ids;
}

void AdManager::SetDefaultMuteState(bool isMute) {
  const AdManager* manager = Instance();
  if (!manager) return;
  // Goes through all the settings rather than the eligible list, so networks left out by platform
  // or debug choice get the state too.
  for (const auto& adapter : manager->_settings.availableMediations) {
    if (adapter) adapter->SetDefaultMuteState(isMute);
  }
}

}  // namespace Brackenhold::Ads
