// The adapter of the mediation network that serves rewarded videos, interstitials and one banner at the bottom centre.
// The network loads and refreshes by itself: the adapter starts it once consent is resolved, passes privacy and test
// settings, switches formats on and off, and turns each of its callbacks into an ad record.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/i_ad_service.h"
#include "platform/ads/mediation_network.h"

namespace Brackenhold::Ads {

// Moves from idle through a pending build to initialized, and DeInitialize() takes it back to
// idle.
class CleverAdsSolutionMediation final : public IAdService {
 public:
  std::vector<Platform::Kind> SupportedPlatforms() const override {
    return {Platform::Kind::Android, Platform::Kind::IPhone};
  }
  // Tells what was last asked through DisplayBanner() or HideBanner(), not whether a banner object
  // exists or can be seen.
  bool ShowingBanner() const override { return _showingBanner; }
  bool SupportsIr() const override { return true; }
  std::string FriendlyName() const override { return "CAS"; }
  bool IsInitialized() const override { return _isInitialized; }
  void DeInitialize() override;
  bool IsRewardVideoReady() const override { return IsReady(Platform::NetworkFormat::Rewarded); }
  bool IsInterstitialReady() const override { return IsReady(Platform::NetworkFormat::Interstitial); }
  // Asks the banner object rather than the manager, so it is false while that object is missing.
  bool IsBannerReady() const override { return _banner && _banner->IsReady(); }
  void Initialize() override;
  void ShowRewardVideo() override { Show(AdType::Rewarded, Platform::NetworkFormat::Rewarded); }
  void ShowInterstitialVideo() override { Show(AdType::Interstitial, Platform::NetworkFormat::Interstitial); }
  void SetUserId(const std::string& /*id*/) override {}
  // Switches the format on and no more; showing it takes DisplayBanner(). Without a manager the
  // call has no effect.
  void EnableBanner() override { SetFormatEnabled(Platform::NetworkFormat::Banner, true); }
  void DisableBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnAdPurchased() override;
  void SetRegulations() override;
  void OpenTestSuite() override {}
  // Reports a request or a failure but starts no load, so a caller must not count on a new ad from
  // it.
  void LoadRewardedAd() override { RequestLoad(AdType::Rewarded); }
  void LoadInterstitialAd() override { RequestLoad(AdType::Interstitial); }
  void SetDefaultMuteState(bool isMute) override;
  // From here on the native-ad calls report no support, hand out no data and do nothing.
  bool SupportsNativeBanner() const override { return false; }
  bool IsNativeBannerReady() const override { return false; }
  void LoadNativeBannerAd() override {}
  std::optional<NativeBannerAdData> ShowNativeBannerAd(const NativeBannerReferences& /*references*/) override {
    return std::nullopt;
  }
  void HideNativeBannerAd(const NativeBannerReferences& /*references*/) override {}
  bool SupportsNativePlacement(std::string_view /*placementId*/) const override { return false; }
  bool RendersNativeContentItself() const override { return false; }
  bool IsNativeAdReady(std::string_view /*placementId*/) const override { return false; }
  void LoadNativeAd(std::string_view /*placementId*/) override {}
  std::optional<NativeBannerAdData> ShowNativeAd(std::string_view /*placementId*/,
                                                 const NativeBannerReferences& /*references*/) override {
    return std::nullopt;
  }
  void HideNativeAd(std::string_view /*placementId*/, const NativeBannerReferences& /*references*/) override {}
  void DestroyNativeBannerAd() override {}

  /// The network's load-error code as an ad error.
  static AdError MapError(Platform::NetworkErrorCode code);

 private:
  static Platform::IMediationNetwork& Network();

  // False while no manager exists, so one check covers both "started" and "loaded".
  bool IsReady(Platform::NetworkFormat format) const { return _manager && _manager->IsReady(format); }
  void Show(AdType adType, Platform::NetworkFormat format);
  void RequestLoad(AdType adType);
  void SetFormatEnabled(Platform::NetworkFormat format, bool enabled);
  void RegisterTestDevices();
  void OnBuilt(std::shared_ptr<Platform::INetworkManager> manager, const std::optional<std::string>& error);
  // The error keeps its default, None, for actions that are not failures.
  void Raise(AdType adType, AdAction action, AdError error = AdError::None);

  void SubscribeAll();
  void UnsubscribeBanner();
  void UnsubscribeFullScreen();

  void OnBannerLoaded() { Raise(AdType::Banner, AdAction::Loaded); }
  // The banner's own events carry no format, so the ad type is fixed here, while the manager's
  // load events bring theirs along.
  void OnBannerFailed(Platform::NetworkErrorCode code) { Raise(AdType::Banner, AdAction::FailedLoad, MapError(code)); }
  void OnBannerClicked() { Raise(AdType::Banner, AdAction::Clicked); }
  void OnLoaded(Platform::NetworkFormat format);
  void OnFailedToLoad(Platform::NetworkFormat format, Platform::NetworkErrorCode code);
  void OnShown(Platform::NetworkFormat format);
  void OnFailedToShow(Platform::NetworkFormat format, const std::string& message);
  void OnClicked(Platform::NetworkFormat format);
  void OnClosed(Platform::NetworkFormat format);
  void OnRewardEarned();
  void OnImpression(const Platform::NetworkImpression& impression);

  // Null until OnBuilt() accepts a build and again after DeInitialize(); test it before use.
  std::shared_ptr<Platform::INetworkManager> _manager;
  // Made by the manager in OnBuilt() and released together with it; tested separately, because
  // SubscribeAll() allows for a missing one.
  std::shared_ptr<Platform::INetworkBanner> _banner;
  bool _isInitialized = false;
  // Empty means that no build was prepared since the start or the last DeInitialize(); it is kept
  // across failed builds for the retry.
  std::optional<Platform::NetworkBuildOptions> _builder;
  // True while the banner's handlers are attached, which keeps Detach() from removing them twice.
  bool _bannerEventsSubscribed = false;
  /// The network reports both full-screen formats through the same callbacks, with the format.
  bool _fullScreenEventsSubscribed = false;
  // True from just before Build until OnBuilt() or DeInitialize(); it blocks a second build
  // meanwhile.
  bool _buildInProgress = false;
  // Not cleared again, even by DeInitialize(), so the hold is logged once per adapter.
  bool _loggedConsentHold = false;
  bool _showingBanner = false;
};

}  // namespace Brackenhold::Ads
