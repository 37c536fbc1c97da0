// The two hubs of ad events. Adapters raise their records on `MiddleEventCaller`; everyone else listens to `Events`,
// which first gets the event of the format and action (a rewarded ad was closed) and then the general action event.
#pragma once

#include <string>

#include "ads/ad_event_records.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Ads {

struct MiddleEventCaller {
  struct Inputs;
  static Event<AdActionMetaData>& OnAdAction();
  static Event<AdIlrdMetaData>& OnILRD();
  static Event<IAdService*>& OnInitializeSuccess();
  static Event<NativeBannerAdData>& OnNativeBannerAdData();
};

struct Events {
  static inline PerRun<Event<>> OnRewardedAdShow;
  static inline PerRun<Event<std::string>> OnRewardedAdError;
  static inline PerRun<Event<>> OnRewardedAdClosed;
  static inline PerRun<Event<>> OnRewardReady;
  static inline PerRun<Event<>> OnRewardAdCompleted;
  static inline PerRun<Event<>> OnInterstitialAdShow;
  static inline PerRun<Event<>> OnInterstitialAdClosed;
  static inline PerRun<Event<std::string>> OnInterstitialAdError;
  static inline PerRun<Event<>> OnInterstitialAdReady;
  static inline PerRun<Event<IAdService*>> OnBannerLoaded;
  static inline PerRun<Event<std::string>> OnBannerShowError;
  static inline PerRun<Event<IAdService*>> OnNativeBannerReady;
  static inline PerRun<Event<NativeBannerAdData>> OnNativeBannerAdData;
  static inline PerRun<Event<std::string>> OnNativeBannerShowError;
  static inline PerRun<Event<AdActionMetaData>> OnAdAction;
  static inline PerRun<Event<AdIlrdMetaData>> OnILRD;
  static inline PerRun<Event<IAdService*>> OnInitializeSuccess;

  // For debug paths.
  static void DebugInvokeInitializeSuccess(IAdService* service);
  static void DebugInvokeILRD(IAdService* service, AdType adType);
  static void DebugInvokeOnRewardReady() { OnRewardReady->Raise(); }
  static void DebugInvokeOnRewardedAdClosed() { OnRewardedAdClosed->Raise(); }
  static void DebugInvokeOnRewardedAdComplete() { OnRewardAdCompleted->Raise(); }
  static void DebugInvokeOnInterstitialAdClosed() { OnInterstitialAdClosed->Raise(); }
  static void DebugInvokeOnInterstitialAdError(const std::string& error) { OnInterstitialAdError->Raise(error); }
  static void DebugInvokeAdAction(IAdService* service, AdType adType, AdAction adAction, AdError adError);
};

/// The protocol of the shared reward flags, for adapters: a show clears both, and whichever of the reward and the
/// close comes second raises `Completed`.
void ClearRewardFlags();
void MarkRewardReady(IAdService* adapter);
void MarkRewardClosed(IAdService* adapter);

}  // namespace Brackenhold::Ads
