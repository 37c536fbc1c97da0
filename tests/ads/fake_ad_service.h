// An ad network whose readiness a test sets, and which reports its shows the way the real adapters do.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_hubs.h"
#include "ads/i_ad_service.h"

namespace Brackenhold::Testing {

class FakeAdService final : public Ads::IAdService {
 public:
  explicit FakeAdService(std::string name) : _name(std::move(name)) {}

  std::vector<Platform::Kind> SupportedPlatforms() const override { return platforms; }
  bool ShowingBanner() const override { return showingBanner; }
  bool SupportsIr() const override { return true; }
  std::string FriendlyName() const override { return _name; }
  bool IsInitialized() const override { return initialized; }
  void DeInitialize() override {}
  bool IsRewardVideoReady() const override { return rewardedReady; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  bool IsBannerReady() const override { return bannerReady; }
  void Initialize() override {
    ++initializeCalls;
    if (!startsOnFirstCall) return;
    initialized = true;
    Ads::MiddleEventCaller::OnInitializeSuccess().Raise(this);
  }
  void ShowRewardVideo() override { ++rewardedShows; }
  void ShowInterstitialVideo() override { ++interstitialShows; }
  void SetUserId(const std::string& /*id*/) override {}
  void EnableBanner() override { bannerEnabled = true; }
  void DisableBanner() override { bannerEnabled = false; }
  void DisplayBanner() override { showingBanner = true; }
  void HideBanner() override { showingBanner = false; }
  void OnAdPurchased() override { ++purchases; }
  void SetRegulations() override { ++regulations; }
  void OpenTestSuite() override { ++testSuites; }
  void LoadRewardedAd() override {}
  void LoadInterstitialAd() override { ++interstitialLoads; }
  void SetDefaultMuteState(bool /*isMute*/) override {}
  bool SupportsNativeBanner() const override { return false; }
  bool IsNativeBannerReady() const override { return false; }
  void LoadNativeBannerAd() override {}
  std::optional<Ads::NativeBannerAdData> ShowNativeBannerAd(const Ads::NativeBannerReferences& /*r*/) override {
    return std::nullopt;
  }
  void HideNativeBannerAd(const Ads::NativeBannerReferences& /*r*/) override {}
  bool SupportsNativePlacement(std::string_view /*placementId*/) const override { return nativeSupported; }
  bool RendersNativeContentItself() const override { return nativeDrawsItself; }
  bool IsNativeAdReady(std::string_view /*placementId*/) const override { return nativeReady; }
  void LoadNativeAd(std::string_view /*placementId*/) override { ++nativeLoads; }
  /// Hands back `nativeAd`, or, for a network that draws itself, keeps the references and leaves the rest to the test.
  std::optional<Ads::NativeBannerAdData> ShowNativeAd(std::string_view placementId,
                                                      const Ads::NativeBannerReferences& references) override {
    nativeReady = false;
    nativeShownIn = &references;
    if (nativeDrawsItself) return std::nullopt;
    RaiseNative(Ads::AdAction::Show, placementId);
    return nativeAd;
  }
  void HideNativeAd(std::string_view /*placementId*/, const Ads::NativeBannerReferences& references) override {
    if (nativeShownIn == &references) nativeShownIn = nullptr;
    ++nativeHides;
  }
  /// As a network reports what became of the ad it drew into `nativeShownIn`.
  void RaiseNative(Ads::AdAction action, std::string_view placementId = "default") {
    Ads::MiddleEventCaller::OnAdAction().Raise(
        Ads::AdActionMetaData(this, Ads::AdType::Native, action,
                              action == Ads::AdAction::FailedShow ? Ads::AdError::Unknown : Ads::AdError::None,
                              std::string(placementId), nativeShownIn));
  }
  void DestroyNativeBannerAd() override {}

  std::vector<Platform::Kind> platforms{Platform::Kind::Android, Platform::Kind::IPhone};
  bool startsOnFirstCall = true;
  bool initialized = false;
  bool rewardedReady = false;
  bool interstitialReady = false;
  bool bannerReady = false;
  bool bannerEnabled = false;
  bool showingBanner = false;
  int initializeCalls = 0;
  int rewardedShows = 0;
  int interstitialShows = 0;
  int interstitialLoads = 0;
  int purchases = 0;
  int regulations = 0;
  int testSuites = 0;
  bool nativeSupported = false;
  bool nativeReady = false;
  bool nativeDrawsItself = false;
  std::optional<Ads::NativeBannerAdData> nativeAd;
  const Ads::NativeBannerReferences* nativeShownIn = nullptr;
  int nativeLoads = 0;
  int nativeHides = 0;

 private:
  std::string _name;
};

}  // namespace Brackenhold::Testing
