// An ad network whose readiness a test sets, and which reports its shows the way the real adapters do.
#pragma once

#include <string>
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
  bool SupportsNativePlacement(std::string_view /*placementId*/) const override { return false; }
  bool RendersNativeContentItself() const override { return false; }
  bool IsNativeAdReady(std::string_view /*placementId*/) const override { return false; }
  void LoadNativeAd(std::string_view /*placementId*/) override {}
  std::optional<Ads::NativeBannerAdData> ShowNativeAd(std::string_view /*placementId*/,
                                                      const Ads::NativeBannerReferences& /*r*/) override {
    return std::nullopt;
  }
  void HideNativeAd(std::string_view /*placementId*/, const Ads::NativeBannerReferences& /*r*/) override {}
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

 private:
  std::string _name;
};

}  // namespace Brackenhold::Testing
