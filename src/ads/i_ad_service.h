// One ad network as the ad manager drives it. An adapter never calls the manager: it reports every outcome as a record
// on `MiddleEventCaller`, and failures to load or show are records, not exceptions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_event_records.h"
#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "platform/device.h"

namespace Brackenhold::Ads {

class IAdService : public Object {
 public:
  /// Shared by every adapter: a rewarded ad is complete once it both granted its reward and closed, in either order.
  static inline PerRun<bool> RewardClosed;
  static inline PerRun<bool> RewardReady;

  virtual std::vector<Platform::Kind> SupportedPlatforms() const = 0;
  virtual bool ShowingBanner() const = 0;
  virtual bool SupportsIr() const = 0;
  virtual std::string FriendlyName() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void DeInitialize() = 0;
  virtual bool IsRewardVideoReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsBannerReady() const = 0;
  /// The manager repeats it until `IsInitialized`, so a call while a start is pending must be harmless.
  virtual void Initialize() = 0;
  virtual void ShowRewardVideo() = 0;
  virtual void ShowInterstitialVideo() = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void EnableBanner() = 0;
  virtual void DisableBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void OnAdPurchased() = 0;
  virtual void SetRegulations() = 0;
  virtual void OpenTestSuite() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void SetDefaultMuteState(bool isMute) = 0;
  virtual bool SupportsNativeBanner() const = 0;
  virtual bool IsNativeBannerReady() const = 0;
  virtual void LoadNativeBannerAd() = 0;
  virtual std::optional<NativeBannerAdData> ShowNativeBannerAd(const NativeBannerReferences& references) = 0;
  virtual void HideNativeBannerAd(const NativeBannerReferences& references) = 0;
  virtual bool SupportsNativePlacement(std::string_view placementId) const = 0;
  virtual bool RendersNativeContentItself() const = 0;
  virtual bool IsNativeAdReady(std::string_view placementId) const = 0;
  virtual void LoadNativeAd(std::string_view placementId) = 0;
  virtual std::optional<NativeBannerAdData> ShowNativeAd(std::string_view placementId,
                                                         const NativeBannerReferences& references) = 0;
  virtual void HideNativeAd(std::string_view placementId, const NativeBannerReferences& references) = 0;
  virtual void DestroyNativeBannerAd() = 0;
};

}  // namespace Brackenhold::Ads
