// The adapter of the ad network that the game drives request by request: it asks for each ad by zone id, keeps the
// network's id of each loaded ad until it is shown, retries failed loads with growing, jittered waits, and reports
// impression revenue from configured rates because the network reports none. An interstitial can come from a rewarded
// zone. Off Android it fills and shows test ads by itself so that the rest of the game runs without the network.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/i_ad_service.h"
#include "engine/core/date_time.h"
#include "engine/scene/routine.h"
#include "platform/ads/tapsell_network.h"

namespace Brackenhold::Ads {

class TapsellPlusMediation final : public IAdService {
 public:
  static constexpr double RetryInitialSeconds = 1;
  static constexpr double RetryMaxSeconds = 64;
  static constexpr double RetryJitterRatio = 0.2;
  static constexpr double MaxRetryHours = 12;
  static constexpr double RetryMinSeconds = 0.1;

  /// Zone ids, fixed for the adapter's life.
  struct Zones {
    std::string _rewardedPlacementID;
    std::string _interstitialPlacementID;
    std::string _rewardedAsInterstitialPlacementID;
    std::string _bannerPlacementID;
    std::string _nativeBannerPlacementID;
    std::string _nativeLeaderboardPlacementID;
    bool _useRewardedAsInterstitial = false;
  };

  explicit TapsellPlusMediation(Zones zones) : _zones(std::move(zones)) {}

  /// The zones of the settings' "ads" section, member "tapsell".
  static Zones ZonesFromSettings();

  void SetILRDTrackSettings(bool trackIlrd, std::string currency, double revenuePerRewardedImpression,
                            double revenuePerInterstitial);

  std::vector<Platform::Kind> SupportedPlatforms() const override { return {Platform::Kind::Android}; }
  bool ShowingBanner() const override { return _showingBanner; }
  bool SupportsIr() const override { return true; }
  std::string FriendlyName() const override { return "TapsellPlus"; }
  bool IsInitialized() const override { return _initialized; }
  void DeInitialize() override;
  bool IsRewardVideoReady() const override { return IsReady(AdType::Rewarded); }
  bool IsInterstitialReady() const override { return IsReady(AdType::Interstitial); }
  bool IsBannerReady() const override { return IsReady(AdType::Banner); }
  void Initialize() override;
  void ShowRewardVideo() override;
  void ShowInterstitialVideo() override;
  void SetUserId(const std::string& /*id*/) override {}
  void EnableBanner() override;
  void DisableBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnAdPurchased() override { DisableBanner(); }
  void SetRegulations() override;
  void OpenTestSuite() override {}
  void LoadRewardedAd() override;
  void LoadInterstitialAd() override;
  void SetDefaultMuteState(bool /*isMute*/) override {}
  bool SupportsNativeBanner() const override { return SupportsNativePlacement(NativeAdPlacements::Default); }
  bool IsNativeBannerReady() const override { return IsNativeAdReady(NativeAdPlacements::Default); }
  void LoadNativeBannerAd() override { LoadNativeAd(NativeAdPlacements::Default); }
  std::optional<NativeBannerAdData> ShowNativeBannerAd(const NativeBannerReferences& references) override {
    return ShowNativeAd(NativeAdPlacements::Default, references);
  }
  void HideNativeBannerAd(const NativeBannerReferences& references) override {
    HideNativeAd(NativeAdPlacements::Default, references);
  }
  bool SupportsNativePlacement(std::string_view placementId) const override;
  /// On Android the network draws into the caller's objects; elsewhere the caller draws the returned test ad.
  bool RendersNativeContentItself() const override { return OnSupportedPlatform(); }
  bool IsNativeAdReady(std::string_view placementId) const override;
  void LoadNativeAd(std::string_view placementId) override;
  std::optional<NativeBannerAdData> ShowNativeAd(std::string_view placementId,
                                                 const NativeBannerReferences& references) override;
  void HideNativeAd(std::string_view placementId, const NativeBannerReferences& references) override;
  void DestroyNativeBannerAd() override;

  static constexpr double NativeRequestTimeoutSeconds = 30;
  static constexpr std::string_view EditorTestNativeAdId = "EDITOR-TEST-NATIVE";

  /// 24 hexadecimal digits, or a UUID.
  static bool IsValidZoneId(std::string_view zone);

 private:
  /// One format's load cycle: a request out, or a retry waiting after failures.
  struct LoadState {
    double retryDelay = RetryInitialSeconds;
    RoutineHandle retry;
    DateTime lastSuccess;
    bool loading = false;
  };

  static Platform::ITapsellNetwork& Network();
  static bool OnSupportedPlatform();

  /// A network callback that reaches the adapter only while it exists.
  template <class... Args, class Body>
  std::function<void(Args...)> Guarded(Body body) {
    return [self = Handle<TapsellPlusMediation>(this), body](Args... args) {
      if (TapsellPlusMediation* adapter = self.Get()) body(*adapter, args...);
    };
  }

  bool IsReady(AdType adType) const;
  std::optional<std::string>& HeldId(AdType adType);
  const std::string& ZoneOf(AdType adType) const;
  void Raise(AdType adType, AdAction action, AdError error = AdError::None);

  void Load(AdType adType);
  void RequestFromNetwork(AdType adType, const std::string& zone);
  void OnLoaded(AdType adType, const std::string& id);
  void OnLoadFailed(AdType adType, const std::string& message);
  void ScheduleRetry(AdType adType);
  void ResetRetry(AdType adType);
  /// The jittered wait before the next retry, or none once 12 hours passed since the last success. Doubles the delay.
  static std::optional<double> TakeRetryWait(LoadState& state);
  static Routine RetryAfter(double seconds, Handle<TapsellPlusMediation> self, AdType adType, std::string placement);

  /// One native placement: the loaded ad not yet shown, its load cycle and the request's time-out.
  struct NativeSlot {
    std::optional<std::string> id;
    LoadState load;
    RoutineHandle timeout;
  };
  const std::string& NativeZoneOf(const std::string& placement) const;
  void RaiseNative(AdAction action, AdError error, const std::string& placement,
                   const NativeBannerReferences* references = nullptr);
  void OnNativeLoaded(const std::string& placement, const std::string& id);
  void OnNativeLoadFailed(const std::string& placement, const std::string& message);
  void ScheduleNativeRetry(const std::string& placement);
  void CancelNativeWaits(NativeSlot& slot);
  static Routine NativeTimeout(Handle<TapsellPlusMediation> self, std::string placement);
  /// Moves the placement's ad into `references`, releasing the one they showed before.
  void OnNativeShowFailed(const std::string& placement, const NativeBannerReferences* references,
                          const std::string& message);
  std::string ConsumeNative(const std::string& placement, const NativeBannerReferences* references);
  void ReleaseNative(const NativeBannerReferences* references);
  std::optional<Platform::TapsellNativeView> BuildNativeView(const NativeBannerReferences& references) const;
  NativeBannerAdData TestNativeAd(const std::string& placement);
  /// The test ad's picture: its colour, with a border and both diagonals in the inverse, so that a caller sees at a
  /// glance how it places and stretches the picture.
  static Sprite TestAdPicture(PixelSize size, Color base);

  void OnRewardedOpened();
  void OnRewardedClosed(Platform::TapsellCloseState state);
  void OnRewardedReward();
  void OnRewardedFailed(const std::string& message);
  void CompleteRewardIfDone();
  void OnInterstitialReward();
  void OnInterstitialClosed(Platform::TapsellCloseState state);
  void OnInterstitialFailed(const std::string& message);
  Platform::TapsellShowCallbacks InterstitialCallbacks();

  void OnBannerShown(const std::string& id);
  void OnBannerFailed(const std::string& id, const std::string& message);
  void DestroyBanner(const std::string& id);
  void SettleBanner(const std::string& id);

  void ReportRevenue(AdType adType, const std::string& unit);

  Zones _zones;
  bool _initialized = false;
  bool _deInitialized = false;
  bool _showingBanner = false;
  std::optional<std::string> _rewardedResourceId;
  std::optional<std::string> _interstitialResourceId;
  std::optional<std::string> _bannerResponseId;
  std::map<AdType, LoadState> _loads;
  std::set<std::string> _bannerShowsInFlight;
  std::set<std::string> _bannerDestroyWhenSettled;
  std::map<std::string, NativeSlot> _natives;
  /// Only compared, never followed: each caller object shows at most one native ad.
  std::map<const NativeBannerReferences*, std::string> _shownNativeAdIds;

  bool _trackILRD = false;
  std::string _ilrdCurrency;
  double _revenuePerRewardedImpression = 0;
  double _revenuePerInterstitialImpression = 0;
};

}  // namespace Brackenhold::Ads
