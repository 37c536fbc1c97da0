// The adapter of the ad network that the game drives request by request: it asks for each ad by zone id, keeps the
// network's id of each loaded ad until it is shown, retries failed loads with growing, jittered waits, and reports
// impression revenue from configured rates because the network reports none. An interstitial can come from a rewarded
// zone. Off Android it fills and shows test ads by itself so that the rest of the game runs without the network.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/i_ad_service.h"
#include "ads/tapsell/tapsell_load_cycle.h"
#include "ads/tapsell/tapsell_native_ads.h"
#include "platform/ads/tapsell_network.h"

namespace Brackenhold::Ads {

class TapsellPlusMediation final : public IAdService {
 public:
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

  explicit TapsellPlusMediation(Zones zones)
      : _zones(std::move(zones)),
        _natives(*this, _zones._nativeBannerPlacementID, _zones._nativeLeaderboardPlacementID) {}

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
  bool SupportsNativePlacement(std::string_view placementId) const override { return _natives.Supports(placementId); }
  /// On Android the network draws into the caller's objects; elsewhere the caller draws the returned test ad.
  bool RendersNativeContentItself() const override { return OnSupportedPlatform(); }
  bool IsNativeAdReady(std::string_view placementId) const override { return _natives.IsReady(placementId); }
  void LoadNativeAd(std::string_view placementId) override { _natives.Load(placementId); }
  std::optional<NativeBannerAdData> ShowNativeAd(std::string_view placementId,
                                                 const NativeBannerReferences& references) override {
    return _natives.Show(placementId, references);
  }
  void HideNativeAd(std::string_view /*placementId*/, const NativeBannerReferences& references) override {
    _natives.Hide(references);
  }
  void DestroyNativeBannerAd() override { _natives.DestroyAll(); }

  /// 24 hexadecimal digits, or a UUID.
  static bool IsValidZoneId(std::string_view zone);
  static Platform::ITapsellNetwork& Network();
  /// Elsewhere the adapter fills and shows test ads itself.
  static bool OnSupportedPlatform();

 private:
  Handle<TapsellPlusMediation> Self() { return this; }

  bool IsReady(AdType adType) const;
  std::optional<std::string>& HeldId(AdType adType);
  const std::string& ZoneOf(AdType adType) const;
  void Raise(AdType adType, AdAction action, AdError error = AdError::None);

  void Load(AdType adType);
  void RequestFromNetwork(AdType adType, const std::string& zone);
  void OnLoaded(AdType adType, const std::string& id);
  void OnLoadFailed(AdType adType, const std::string& message);
  void ScheduleRetry(AdType adType);
  void LoadAgain(AdType adType);

  void OnRewardedOpened();
  void OnRewardedClosed(Platform::TapsellCloseState state);
  void OnRewardedReward();
  void OnRewardedFailed(const std::string& message);
  void CompleteRewardIfDone();
  void OnInterstitialOpened();
  void OnInterstitialReward();
  void OnInterstitialClosed(Platform::TapsellCloseState state);
  void OnInterstitialFailed(const std::string& message);
  /// The guarded callbacks of a rewarded or interstitial show, which reach the handlers of that format.
  Platform::TapsellShowCallbacks ShowCallbacks(AdType adType);
  /// Shows a loaded rewarded ad or interstitial, the latter from its rewarded zone where the zones say so.
  void ShowOnNetwork(AdType adType, const std::string& id);
  void OnShowClicked(AdType adType);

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
  std::map<AdType, TapsellLoadCycle> _loads;
  std::set<std::string> _bannerShowsInFlight;
  std::set<std::string> _bannerDestroyWhenSettled;
  TapsellNativeAds _natives;

  bool _trackILRD = false;
  std::string _ilrdCurrency;
  double _revenuePerRewardedImpression = 0;
  double _revenuePerInterstitialImpression = 0;
};

}  // namespace Brackenhold::Ads
