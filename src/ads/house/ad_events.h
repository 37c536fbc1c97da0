// What the house-ads client tells the rest of the game about its ads: one event per format and outcome.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Ads::House {

enum class AdFormat { banner, interstitial, rewarded, native };
LURBIN_ENUM_NAMES(AdFormat, banner, interstitial, rewarded, native);

enum class AdError {
  None,
  Unknown,
  NoFill,
  NetworkError,
  InternalError,
  InvalidRequest,
  Timeout,
  AdAlreadyLoaded,
  AdNotReady,
  AdClosedByUser,
};
LURBIN_ENUM_NAMES(AdError, None, Unknown, NoFill, NetworkError, InternalError, InvalidRequest, Timeout, AdAlreadyLoaded,
                  AdNotReady, AdClosedByUser);

struct AdEventData {
  AdFormat format = AdFormat::banner;
  AdError error = AdError::None;
};

using AdEvent = Event<AdEventData>;

/// The hub. Full-screen formats raise shown when their ad covers the screen and closed when it is gone.
struct Events {
  static inline PerRun<AdEvent> OnBannerAdLoaded, OnBannerAdError, OnBannerAdShown, OnBannerAdClosed, OnBannerAdClicked;
  static inline PerRun<AdEvent> OnInterstitialAdLoaded, OnInterstitialAdError, OnInterstitialAdShown,
      OnInterstitialAdClosed, OnInterstitialAdClicked;
  static inline PerRun<AdEvent> OnRewardedAdLoaded, OnRewardedAdError, OnRewardedAdShown, OnRewardedAdClosed,
      OnRewardedAdClicked, OnRewardedAdRewarded;
  static inline PerRun<AdEvent> OnNativeAdLoaded, OnNativeAdError, OnNativeAdShown, OnNativeAdClosed, OnNativeAdClicked;
};

}  // namespace Brackenhold::Ads::House
