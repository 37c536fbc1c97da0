// The player formats' public operations, and the slots' notices turned into the hub's events.
#include <fmt/format.h>

#include "ads/house/ad_events.h"
#include "ads/house/advertisement.h"
#include "ads/house/advertisement_state.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House {

using namespace AdvertisementDetail;

namespace {

// An AdPosition outside the enum, such as a cast integer, also lands at the bottom through the
// default.
std::string_view ToBannerPosition(AdPosition position) {
  switch (position) {
    case AdPosition::TopCenter: return BannerPositions::Top;
    case AdPosition::MiddleCenter: return BannerPositions::Center;
    default: return BannerPositions::Bottom;
  }
}

/// The banner, interstitial or rewarded event of that kind; nothing for native.
PerRun<AdEvent>* FormatEvent(AdFormat format, AdSlotNotice notice) {
  // All three arrays list their events in the order Loaded, Shown, Clicked, Closed, since one
  // index below serves whichever format is picked. A reordered entry would raise the wrong event
  // without any error.
  static constexpr std::array banner{&Events::OnBannerAdLoaded, &Events::OnBannerAdShown, &Events::OnBannerAdClicked,
                                     &Events::OnBannerAdClosed};
  static constexpr std::array interstitial{&Events::OnInterstitialAdLoaded, &Events::OnInterstitialAdShown,
                                           &Events::OnInterstitialAdClicked, &Events::OnInterstitialAdClosed};
  static constexpr std::array rewarded{&Events::OnRewardedAdLoaded, &Events::OnRewardedAdShown,
                                       &Events::OnRewardedAdClicked, &Events::OnRewardedAdClosed};
  std::size_t index = 0;
  switch (notice) {
    case AdSlotNotice::Loaded: index = 0; break;
    case AdSlotNotice::Shown: index = 1; break;
    case AdSlotNotice::Clicked: index = 2; break;
    case AdSlotNotice::Closed: index = 3; break;
    // LoadFailed, ShowFailed and Rewarded have no place in the arrays. OnSlotNotice picks their
    // events itself.
    default: return nullptr;
  }
  switch (format) {
    case AdFormat::banner: return banner[index];
    case AdFormat::interstitial: return interstitial[index];
    case AdFormat::rewarded: return rewarded[index];
    default: return nullptr;
  }
}

}  // namespace

namespace AdvertisementDetail {

// Turns the player's error strings into the public enum by exact comparison, so a string that
// matches none of them becomes Unknown. An invalid creative is reported as NoFill, the same as
// having no ad at all.
AdError ToAdError(std::string_view error) {
  if (error == NativeAdErrors::NoFill || error == NativeAdErrors::InvalidCreative) return AdError::NoFill;
  if (error == NativeAdErrors::Network) return AdError::NetworkError;
  if (error == NativeAdErrors::Internal || error == NativeAdErrors::MediaUnreadable ||
      error == NativeAdErrors::NoHost) {
    return AdError::InternalError;
  }
  if (error == NativeAdErrors::AlreadyShowing || error == NativeAdErrors::InvalidFormat) return AdError::InvalidRequest;
  if (error == NativeAdErrors::Timeout) return AdError::Timeout;
  if (error == NativeAdErrors::NotLoaded) return AdError::AdNotReady;
  return AdError::Unknown;
}

// The switch has no default: a value outside the enum falls through to the log line and raises no
// event.
void InvokeAdErrorEvent(AdFormat format, AdError error) {
  const AdEventData data{.format = format, .error = error};
  switch (format) {
    case AdFormat::banner: return Events::OnBannerAdError->Raise(data);
    case AdFormat::interstitial: return Events::OnInterstitialAdError->Raise(data);
    case AdFormat::rewarded: return Events::OnRewardedAdError->Raise(data);
    case AdFormat::native: return Events::OnNativeAdError->Raise(data);
  }
  MyDebug::LogError("Unknown ad format for error event: {}", static_cast<int>(format));
}

// Without a slot for the format nothing is stored, the ad included. When no ad is passed, the
// entry already in slotAds stays and later notices go on carrying it.
void SetSlotCreative(AdFormat format, std::optional<AdCreative> creative, std::optional<Ad> ad) {
  AdSlot* slot = SlotFor(format);
  if (!slot) return;
  // Stored before SetCreative, so a notice that the slot sends from inside that call already
  // carries the new ad.
  if (ad) Get().slotAds[format] = *ad;
  BeforeSlotsChange();
  slot->SetCreative(std::move(creative));
}

void OnSlotNotice(AdFormat format, AdSlotNotice notice, const std::optional<std::string>& error) {
  State& s = Get();
  AdEventData data{.format = format, .error = error ? ToAdError(*error) : AdError::None};
  // The ad is the one last stored for this format by SetSlotCreative; without an entry the event
  // goes out with its ad field left at the default.
  if (const auto found = s.slotAds.find(format); found != s.slotAds.end()) data.ad = found->second;
  const auto raise = [&] {
    if (PerRun<AdEvent>* event = FormatEvent(format, notice)) (*event)->Raise(data);
  };
  switch (notice) {
    // A load that succeeds wipes the repair count of the format, so a later broken file starts
    // counting from nothing.
    case AdSlotNotice::Loaded: s.repairAttempts.erase(format); return raise();
    case AdSlotNotice::LoadFailed:
    case AdSlotNotice::ShowFailed: {
      MyDebug::Verbose("[Advertisement] {} {}: {}", EnumName(format),
                       notice == AdSlotNotice::LoadFailed ? "LoadFailed" : "ShowFailed", error.value_or(""));
      // Just a failed load that blames the media or the creative asks for a repair; a failed show,
      // a timeout or a network error does not. An absent error equals neither constant, so the
      // dereference below has a value. The entry is made before the error event, so it is in place
      // if a handler calls back into the client.
      if (notice == AdSlotNotice::LoadFailed &&
          (error == NativeAdErrors::MediaUnreadable || error == NativeAdErrors::InvalidCreative)) {
        s.pendingRepairs[format] = *error;
      }
      const AdEventData failure = data;
      switch (format) {
        case AdFormat::banner: return Events::OnBannerAdError->Raise(failure);
        case AdFormat::interstitial: return Events::OnInterstitialAdError->Raise(failure);
        case AdFormat::rewarded: return Events::OnRewardedAdError->Raise(failure);
        case AdFormat::native: return Events::OnNativeAdError->Raise(failure);
      }
      return;
    }
    case AdSlotNotice::Shown: {
      // The group is recorded as shown before FetchNextAdGroup runs, so the preferences already
      // know of it when the next one is requested.
      const auto prepared = s.preparedAdGroups.find(format);
      if (prepared != s.preparedAdGroups.end() && prepared->second) {
        AdvertisementPrefs::RecordShownAdGroup(&*prepared->second);
      }
      // The next group is requested as soon as this ad appears, and before the game's own Shown
      // handler runs.
      FetchNextAdGroup(format);
      return raise();
    }
    case AdSlotNotice::Clicked: return raise();
    // Goes to the rewarded event whatever the format is, as no other format has an event of this
    // kind.
    case AdSlotNotice::Rewarded: return Events::OnRewardedAdRewarded->Raise(data);
    case AdSlotNotice::Closed:
      // The cooldown and the closing time are set before the Closed event, so a handler that asks
      // to show another rewarded ad at once meets the cooldown. RetryFailedFetch comes last, after
      // the game's handlers have run.
      if (format == AdFormat::rewarded) Advertisement::SetRewardedAdCooldown();
      s.closedAt[format] = RuntimeClock();
      raise();
      RetryFailedFetch(format);
      return;
  }
}

}  // namespace AdvertisementDetail

void Advertisement::LoadAd(AdFormat adFormat) {
  // Runs for each format, native included, before the state is looked at.
  RetryFailedLaunch(adFormat, true);
  State& s = Get();
  if (adFormat == AdFormat::native) {
    // While the native assets are still being cached the request is just noted, and no event is
    // raised from here.
    if (s.nativeCaching) {
      s.nativeLoadRequested = true;
    } else {
      LoadNativeAd();
    }
    return;
  }
  BeforeSlotsChange();
  if (AdSlot* slot = SlotFor(adFormat)) return slot->RequestLoad();
  // No slot exists for the format, so the caller gets an error event instead of silence.
  InvokeAdErrorEvent(adFormat, AdError::AdNotReady);
}

void Advertisement::ShowAd(AdFormat adFormat) {
  State& s = Get();
  if (adFormat == AdFormat::native) {
    MyDebug::LogError("[Advertisement] Native ads must be shown via ShowNativeAd(NativeAdReferences).");
    Events::OnNativeAdError->Raise({.format = AdFormat::native, .error = AdError::InvalidRequest});
    return;
  }
  // The checks run before anything touches a slot: with no slots, or a rewarded ad in its
  // cooldown, the caller gets AdNotReady and the loaded ad stays as it was.
  if (!s.slots) return InvokeAdErrorEvent(adFormat, AdError::AdNotReady);
  if (adFormat == AdFormat::rewarded && IsRewardedAdInCooldown()) {
    return InvokeAdErrorEvent(AdFormat::rewarded, AdError::AdNotReady);
  }
  std::string options;
  if (adFormat == AdFormat::banner) {
    // SetBannerPosition just stores its value; it is read here, at the moment of showing.
    options = BannerPositions::ToJson(ToBannerPosition(s.bannerPosition));
  } else {
    // One override serves interstitial and rewarded alike; without it the defaults depend on the
    // format's name.
    options = s.fullscreenOptionsOverride ? s.fullscreenOptionsOverride->ToJson()
                                          : FullscreenShowOptions::DefaultsFor(EnumName(adFormat)).ToJson();
  }
  // Comes before Show here just as it comes before SetCreative and RequestLoad; keep that order in
  // a new operation that changes a slot.
  BeforeSlotsChange();
  s.slots->Show(EnumName(adFormat), options);
}

// The position is kept, so a later plain ShowAd(banner) uses it again.
void Advertisement::ShowBanner(AdPosition position) {
  Get().bannerPosition = position;
  ShowAd(AdFormat::banner);
}

// A format without a slot is ignored without an error event, unlike in LoadAd.
void Advertisement::HideAd(AdFormat adFormat) {
  if (adFormat == AdFormat::native) return HideNativeAd();
  if (AdSlot* slot = SlotFor(adFormat)) slot->Hide();
}

// Native has no slot in this check: it is ready as long as a built content is held, whether or not
// it has been shown.
bool Advertisement::IsFormatReady(AdFormat adFormat) {
  if (adFormat == AdFormat::native) return Get().nativeAdContent != nullptr;
  const AdSlot* slot = SlotFor(adFormat);
  return slot && slot->IsReady();
}

// Holds the requested formats and no others. If interstitial alone was requested, the map has one
// entry, and banner is absent rather than false.
std::map<AdFormat, bool> Advertisement::GetFormatReadiness() {
  std::map<AdFormat, bool> readiness;
  for (const AdFormat format : Get().requestedFormats) readiness[format] = IsFormatReady(format);
  return readiness;
}

AdPosition Advertisement::BannerPosition() { return Get().bannerPosition; }
void Advertisement::SetBannerPosition(AdPosition position) { Get().bannerPosition = position; }

}  // namespace Brackenhold::Ads::House
