// What the house-ads client tells the rest of the game: its start, and one event per format and outcome.
#pragma once

#include <optional>
#include <string>

#include "ads/house/logic/ad_format.h"
#include "ads/house/logic/ad_models.h"
#include "ads/house/native_ad_content.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Ads::House {

struct AdEventData {
  AdFormat format = AdFormat::banner;
  AdError error = AdError::None;
  /// The ad of the creative that the format's slot holds; none for events raised elsewhere.
  std::optional<Ad> ad;
};

/// Subscribers are called first to last; one that throws is logged and the others still hear the event.
template <class... Args>
class HubEvent : public DelegateList<Args...> {
 public:
  void Raise(const Args&... args) const {
    const auto subscriptions = this->Snapshot();
    if (!subscriptions) return;
    for (const auto& subscription : *subscriptions) {
      if (!subscription->removed) Contain([&] { subscription->delegate(args...); });
    }
  }
};

using AdEvent = HubEvent<AdEventData>;

/// The hub. Full-screen formats raise shown when their ad covers the screen and closed when it is gone. Events are
/// raised and heard on the main thread only.
struct Events {
  static inline PerRun<HubEvent<>> OnInitialized;
  static inline PerRun<HubEvent<std::string>> OnInitializeFailed;
  static inline PerRun<AdEvent> OnBannerAdLoaded, OnBannerAdError, OnBannerAdShown, OnBannerAdClosed, OnBannerAdClicked;
  static inline PerRun<AdEvent> OnInterstitialAdLoaded, OnInterstitialAdError, OnInterstitialAdShown,
      OnInterstitialAdClosed, OnInterstitialAdClicked;
  static inline PerRun<AdEvent> OnRewardedAdLoaded, OnRewardedAdError, OnRewardedAdShown, OnRewardedAdClosed,
      OnRewardedAdClicked, OnRewardedAdRewarded;
  static inline PerRun<AdEvent> OnNativeAdLoaded, OnNativeAdError, OnNativeAdShown, OnNativeAdClosed, OnNativeAdClicked;
  static inline PerRun<HubEvent<NativeAdContent>> OnNativeAdContentReady;
  /// A format's files are cached.
  static inline PerRun<HubEvent<AdFormat>> OnAdFormatAssetsLoaded;
};

}  // namespace Brackenhold::Ads::House
