/*
 * Holds at most one loaded native ad per placement and follows its id until the ad is destroyed. A
 * load ends in OnLoaded, which puts the id in the placement's slot, or in OnLoadFailed, which
 * raises the failure and schedules a retry. A show moves the id out of the slot and records it
 * under the address of the references it is drawn into, and Release later destroys it by that
 * address. Off the supported platforms the network is left out: a load succeeds at once, and a
 * show returns a drawn test ad.
 */
#include "ads/tapsell/tapsell_native_ads.h"

#include <algorithm>
#include <cmath>

#include "ads/ad_hubs.h"
#include "ads/ad_manager.h"
#include "ads/network_call.h"
#include "ads/tapsell/tapsell_plus_mediation.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/picture.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads {
namespace {

Platform::ITapsellNetwork& Network() { return TapsellPlusMediation::Network(); }

bool OnSupportedPlatform() { return TapsellPlusMediation::OnSupportedPlatform(); }

}  // namespace

// The flag is set before anything is destroyed, so a failure reported afterwards gets no new retry
// from ScheduleRetry.
void TapsellNativeAds::Stop() {
  _stopped = true;
  DestroyAll();
}

bool TapsellNativeAds::IsInitialized() const { return _adapter.IsInitialized(); }

// Any placement other than the leaderboard row falls back to the banner zone, so Supports is true
// for an unknown placement whenever a banner zone is set. An empty zone means the placement is not
// configured.
const std::string& TapsellNativeAds::ZoneOf(const std::string& placement) const {
  return placement == NativeAdPlacements::LeaderboardRow ? _leaderboardZone : _bannerZone;
}

bool TapsellNativeAds::Supports(std::string_view placementId) const {
  return !ZoneOf(NativeAdPlacements::Normalize(placementId)).empty();
}

// Looks the slot up with find, so asking about a placement that was never loaded adds no slot and
// simply answers false.
bool TapsellNativeAds::IsReady(std::string_view placementId) const {
  const auto slot = _slots.find(NativeAdPlacements::Normalize(placementId));
  return IsInitialized() && slot != _slots.end() && slot->second.id.has_value();
}

void TapsellNativeAds::Raise(AdAction action, AdError error, const std::string& placement,
                             const NativeBannerReferences* references) {
  MiddleEventCaller::OnAdAction().Raise(
      AdActionMetaData(&_adapter, AdType::Native, action, error, placement, references));
}

// Guarded and Timeout test this handle before they use the object, so an answer that arrives after
// the adapter has gone is dropped.
Handle<TapsellNativeAds> TapsellNativeAds::Self() { return {*this, _adapter}; }

// Loading

void TapsellNativeAds::Load(std::string_view placementId) {
  const std::string placement = NativeAdPlacements::Normalize(placementId);
  const std::string& zone = ZoneOf(placement);
  if (zone.empty()) return MyDebug::Info("[TapsellMediation] No native zone configured for '{}'.", placement);
  Slot& slot = _slots[placement];
  // Keeps each placement to one ad in hand and one request out. Such a call returns without an
  // event, so callers can ask for a load repeatedly.
  if (!IsInitialized() || slot.id || slot.load.loading) return;
  // A malformed zone is reported as a failed load but not retried, since the retry would send the
  // same id again.
  if (!TapsellPlusMediation::IsValidZoneId(zone)) {
    MyDebug::LogError(
        "[TapsellMediation] Native zone id '{}' for '{}' is not a 24-character hex id or a UUID; Tapsell will ignore "
        "every request for it.",
        zone, placement);
    return MiddleEventCaller::OnAdAction().Raise(
        AdActionMetaData(&_adapter, AdType::Native, AdAction::FailedLoad, AdError::InvalidRequest));
  }
  // Set before the Request event, so a listener that calls Load for this placement from inside the
  // event returns early instead of sending a second request.
  slot.load.loading = true;
  MyDebug::Info("[TapsellMediation] Requesting native ad for '{}' zone {}", placement, zone);
  Raise(AdAction::Request, AdError::None, placement);
  // The answer comes within this same call: Loaded is raised before Load returns, and no timeout
  // is started.
  if (!OnSupportedPlatform()) return OnLoaded(placement, std::string(EditorTestNativeAdId));
  // The timeout starts before the request goes out, so an answer given from inside RequestNativeAd
  // already finds it and stops it.
  if (AdManager* manager = AdManager::Instance()) {
    Component::StopRoutine(slot.timeout);
    slot.timeout = manager->StartRoutine(Timeout(Self(), placement));
  }
  Platform::TapsellRequestCallbacks callbacks{
      .onLoaded = Guarded<const std::string&>(
          Self(), [placement](TapsellNativeAds& ads, const std::string& id) { ads.OnLoaded(placement, id); }),
      .onFailed = Guarded<const std::string&>(
          Self(), [placement](TapsellNativeAds& ads, const std::string& text) { ads.OnLoadFailed(placement, text); })};
  // A failure reported by CallNetwork takes the same path as one from the network's callback, so
  // both clear `loading` and schedule a retry.
  CallNetwork([&] { Network().RequestNativeAd(zone, std::move(callbacks)); },
              [&](const std::string& message) { OnLoadFailed(placement, message); });
}

// The handle and the placement are taken by value because they must live in the coroutine's frame
// through the wait. The object is fetched only after the wait, when it may be gone.
Routine TapsellNativeAds::Timeout(Handle<TapsellNativeAds> self, std::string placement) {
  co_await Delay(NativeRequestTimeoutSeconds);
  TapsellNativeAds* ads = self.Get();
  if (!ads) co_return;
  Slot& slot = ads->_slots[placement];
  // Cleared first because OnLoadFailed stops whatever `timeout` holds, which would otherwise be
  // this very routine while it runs.
  slot.timeout = {};
  if (slot.load.loading)
    ads->OnLoadFailed(placement, fmt::format("no answer within {:.0f}s", NativeRequestTimeoutSeconds));
}

void TapsellNativeAds::OnLoaded(const std::string& placement, const std::string& id) {
  Slot& slot = _slots[placement];
  Component::StopRoutine(slot.timeout);
  slot.timeout = {};
  slot.load.loading = false;
  // An empty id counts as a failure, so it is never stored as an ad in hand and the load is
  // retried.
  if (id.empty()) return OnLoadFailed(placement, "the SDK returned an empty ad id");
  // Happens when a request times out, its retry brings ad A, and the first request then answers
  // with ad B: A stays and B is destroyed. The same id reported twice must not come in here, or
  // the ad in hand would be destroyed.
  if (slot.id && *slot.id != id) {
    MyDebug::Info("[TapsellMediation] Late native fill for '{}' while one is already in hand; destroying the late one.",
                  placement);
    if (OnSupportedPlatform()) Network().DestroyNativeAd(id);
    return;
  }
  slot.id = id;
  // Also stops a retry that still waits, as when a request that timed out is answered after all
  // before its retry runs.
  slot.load.Succeed();
  MyDebug::Info("[TapsellMediation] Native ad loaded for '{}'.", placement);
  Raise(AdAction::Loaded, AdError::None, placement);
}

// The timeout and `loading` are cleared before the event is raised, so a listener may call Load at
// once. A retry that runs while that request is still out finds `loading` set and returns.
void TapsellNativeAds::OnLoadFailed(const std::string& placement, const std::string& message) {
  Slot& slot = _slots[placement];
  Component::StopRoutine(slot.timeout);
  slot.timeout = {};
  slot.load.loading = false;
  MyDebug::LogWarning("[TapsellMediation] Native load failed for '{}': {}", placement, message);
  Raise(AdAction::FailedLoad, AdError::Unknown, placement);
  ScheduleRetry(placement);
}

void TapsellNativeAds::ScheduleRetry(const std::string& placement) {
  if (_stopped || !IsInitialized()) return;
  AdManager* manager = AdManager::Instance();
  if (!manager) {
    return MyDebug::LogWarning("[TapsellMediation] AdManager.Instance is null, cannot schedule native retry");
  }
  if (!OnSupportedPlatform()) return;
  TapsellLoadCycle& load = _slots[placement].load;
  const std::optional<double> wait = load.TakeRetryWait();
  // Only the automatic retries end here. A Load from outside still sends a request, and a success
  // starts the 12 hours over.
  if (!wait) return MyDebug::Info("Native '{}' retry timeout exceeded, giving up", placement);
  MyDebug::Info("Scheduling native '{}' retry in {:.1f}s", placement, *wait);
  // The state is tested again when the wait ends, since the adapter may have been stopped in the
  // meantime.
  load.RetryAfter(*manager, *wait, {&_adapter, [this, placement] {
                                      if (!_stopped && IsInitialized()) Load(placement);
                                    }});
}

// Showing

std::optional<NativeBannerAdData> TapsellNativeAds::Show(std::string_view placementId,
                                                         const NativeBannerReferences& references) {
  const std::string placement = NativeAdPlacements::Normalize(placementId);
  if (!IsReady(placement)) {
    Raise(AdAction::FailedShow, AdError::NoFill, placement, &references);
    return std::nullopt;
  }
  // An empty result here does not mean failure: the network draws into the nodes itself, and the
  // outcome arrives as a Show or FailedShow event. Data is returned only for the test ad.
  if (OnSupportedPlatform()) {
    ShowAtNetwork(placement, references);
    return std::nullopt;
  }
  // The slot is emptied before the events, so a listener that answers Show with a Load gets the
  // next ad instead of being turned away because one is in hand.
  Consume(placement, &references);
  NativeBannerAdData data = TestAd(placement);
  Raise(AdAction::Show, AdError::None, placement);
  MiddleEventCaller::OnNativeBannerAdData().Raise(data);
  return data;
}

void TapsellNativeAds::ShowAtNetwork(const std::string& placement, const NativeBannerReferences& references) {
  // The slots must have their final sizes before the network draws into them.
  if (references.ContainerObject) Layout::RebuildNow(*references.ContainerObject);
  // Built before the id is consumed, so a view that can't be built leaves the ad in its slot for a
  // later show.
  const std::optional<Platform::TapsellNativeView> view = BuildView(references);
  if (!view) return Raise(AdAction::FailedShow, AdError::InvalidRequest, placement, &references);
  const std::string id = Consume(placement, &references);
  // The callbacks carry the address, not a copy, because it is the key in `_shownNativeAdIds` and
  // goes out with the events. The caller has to keep the object in place while the ad is shown.
  const NativeBannerReferences* shownIn = &references;
  Platform::TapsellNativeCallbacks callbacks{
      .onShown = Guarded<>(Self(),
                           [placement, shownIn](TapsellNativeAds& ads) {
                             ads.Raise(AdAction::Show, AdError::None, placement, shownIn);
                           }),
      .onClicked = Guarded<>(
          Self(), [placement](TapsellNativeAds& ads) { ads.Raise(AdAction::Clicked, AdError::None, placement); }),
      .onFailed =
          Guarded<const std::string&>(Self(), [placement, shownIn](TapsellNativeAds& ads, const std::string& message) {
            ads.OnShowFailed(placement, shownIn, message);
          })};
  CallNetwork([&] { Network().ShowNativeAd(id, *view, std::move(callbacks)); },
              [&](const std::string& message) { OnShowFailed(placement, shownIn, message); });
}

// The id left its slot when the show began, so a failed ad is not offered again. Release destroys
// it after the listeners have heard of the failure.
void TapsellNativeAds::OnShowFailed(const std::string& placement, const NativeBannerReferences* references,
                                    const std::string& message) {
  MyDebug::LogWarning("[TapsellMediation] Native show failed for '{}': {}", placement, message);
  Raise(AdAction::FailedShow, AdError::Unknown, placement, references);
  Release(references);
}

// Moves the id out of the slot, so IsReady turns false until the next load. The result is empty if
// no ad was in hand, which Show rules out beforehand.
std::string TapsellNativeAds::Consume(const std::string& placement, const NativeBannerReferences* references) {
  std::string id = _slots[placement].id.value_or("");
  _slots[placement].id.reset();
  if (references) {
    // Has to come before the new id is stored: when a view that shows A receives B, A is destroyed
    // here. Otherwise B would overwrite the only record of A, and A would never be destroyed.
    Release(references);
    _shownNativeAdIds[references] = id;
  }
  return id;
}

// The pointer serves only as a key and is not dereferenced. References with no ad recorded are
// ignored, so a second release does nothing.
void TapsellNativeAds::Release(const NativeBannerReferences* references) {
  const auto shown = _shownNativeAdIds.find(references);
  if (shown == _shownNativeAdIds.end()) return;
  if (OnSupportedPlatform()) Network().DestroyNativeAd(shown->second);
  _shownNativeAdIds.erase(shown);
}

// Covers both places an id can be: with the references it is shown in, or still in a slot.
// Timeouts and retries are stopped before the maps are cleared, because their handles go with the
// slots.
void TapsellNativeAds::DestroyAll() {
  const bool atNetwork = OnSupportedPlatform();
  for (const auto& [references, id] : _shownNativeAdIds)
    if (atNetwork) Network().DestroyNativeAd(id);
  for (auto& [placement, slot] : _slots) {
    if (slot.id && atNetwork) Network().DestroyNativeAd(*slot.id);
    Component::StopRoutine(slot.timeout);
    slot.load.ResetRetry();
  }
  _shownNativeAdIds.clear();
  _slots.clear();
}

// Nodes that are not given leave their part of the view unset, and a call-to-action node without a
// Button costs only a warning. Only an exception gives up the whole view, which ShowAtNetwork
// reports as an invalid request.
std::optional<Platform::TapsellNativeView> TapsellNativeAds::BuildView(const NativeBannerReferences& references) {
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

// The test ad

NativeBannerAdData TapsellNativeAds::TestAd(const std::string& placement) {
  return {&_adapter,
          "عنوان تبلیغ نمونه",
          "این یک تبلیغ نمونه است که برای آزمایش نشان داده می‌شود.",
          "دانلود کنید",
          TestAdPicture({256, 256}, {0.9f, 0.6f, 0.1f}),
          TestAdPicture({1200, 628}, {0.2f, 0.5f, 0.9f}),
          placement};
}

// Draws a plain field with a border and both diagonals in the inverse color. Both sides must be
// longer than one pixel, since the scaling below divides by the side less one.
Sprite TapsellNativeAds::TestAdPicture(PixelSize size, Color base) {
  const int shorter = std::min(size.x, size.y);
  // Integer division: a shorter side of 256 gives a border of 10 pixels and 628 gives 26. Below 72
  // the quotient is under 3 and the border stays at 2.
  const int border = shorter / 24 < 3 ? 2 : shorter / 24;
  const int thickness = std::max(1, shorter / 96);
  const Pixel inverse = Pixel::From({1 - base.r, 1 - base.g, 1 - base.b, 1});
  Image image(size, Pixel::From({base.r, base.g, base.b, 1}));
  for (int row = 0; row < size.y; ++row) {
    for (int column = 0; column < size.x; ++column) {
      const bool onBorder = column < border || row < border || column >= size.x - border || row >= size.y - border;
      // Scaling both axes to 0..1 makes the diagonals run from corner to corner even in the 1200
      // by 628 picture.
      const float x = static_cast<float>(column) / static_cast<float>(size.x - 1);
      const float y = static_cast<float>(row) / static_cast<float>(size.y - 1);
      // Multiplying by the shorter side turns the distance back into pixels. At 256 by 256 the
      // thickness is 2, so a pixel one column off the diagonal (about 1.004) is drawn and one two
      // columns off (about 2.008) is not, which makes the line three pixels wide.
      const bool onDiagonal = std::abs(x - y) * static_cast<float>(shorter) < static_cast<float>(thickness) ||
                              std::abs(x - (1 - y)) * static_cast<float>(shorter) < static_cast<float>(thickness);
      if (onBorder || onDiagonal) image.At(column, row) = inverse;
    }
  }
  return Sprite::FromImage(std::move(image));
}

}  // namespace Brackenhold::Ads
