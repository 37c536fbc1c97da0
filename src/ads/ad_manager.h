// The facade through which the game shows ads. It orders the ad networks by the stored preference, starts the first
// few one after another, and serves each request from the network preferred for that format when it is ready, else
// from the first ready one. It paces interstitials, keeps one banner on screen, and switches ads off once the player
// has had them removed. One per run, on the persistent root; a duplicate does nothing at all.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ads/ad_event_records.h"
#include "ads/i_ad_service.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Ads {

class AdManager : public Component {
 public:
  static constexpr double MaxInitialInterstitialDelaySeconds = 300;
  static constexpr double kStaggerSeconds = 3;
  static constexpr double kStartRetrySeconds = 5;

  struct Settings {
    /// How many networks beyond the first are started.
    int parallelMediationCount = 0;
    std::vector<std::shared_ptr<IAdService>> availableMediations;
    InitType initType = InitType::Manual;
    bool coppaFlag = false;
    std::string UserId;
  };

  explicit AdManager(Settings settings) : _settings(std::move(settings)) {}

  static AdManager* Instance();
  /// The network whose banner is on screen.
  static IAdService* BannerInstance();
  static inline PerRun<std::vector<std::string>> TestDeviceIds;
  static inline PerRun<bool> Testing;
  /// When it answers true, no interstitial may show.
  static inline PerRun<std::function<bool()>> IsInterstitialVetoed;

  static void ShowRewardVideo();
  static void ShowInterstitialVideo();
  static bool CanShowRewardVideo();
  static bool CanShowInterstitial();
  static bool TryGetRewardedAd(IAdService*& adapter);
  static bool TryGetInterstitialAd(IAdService*& adapter);
  static bool TryGetBannerAd(IAdService*& adapter, const IAdService* exceptionAdapter);
  static bool IsInitialized();
  static bool IsIvInGameplayCooldown();
  static void ToggleIvInGameplayCooldown();

  static bool IsNativeAdReady(std::string_view placementId);
  static void LoadNativeAd(std::string_view placementId);
  static std::optional<NativeBannerAdData> ShowNativeAd(std::string_view placementId,
                                                        const NativeBannerReferences& references);
  static void HideNativeAd(std::string_view placementId, const NativeBannerReferences& references);
  static bool RendersNativeContentItself(std::string_view placementId);
  static void LoadNativeBannerAd();
  static std::optional<NativeBannerAdData> ShowNativeBannerAd(const NativeBannerReferences& references);
  static void HideNativeBannerAd(const NativeBannerReferences& references);
  static void DestroyNativeBannerAd();
  static bool IsNativeBannerReady();

  static void DisplayBannerIfPossible();
  static void HideBanner();
  static void HideBanner(IAdService* adapter);
  static bool ShowingBanner();

  static void HandleAdPurchase();
  /// The removal of ads taken back while the game runs (a restore of an account without it): each started network
  /// sets its banner again and is asked for an interstitial, as at its start. One that switched its interstitials off
  /// for the purchase keeps them off until the next start, since no network is told the purchase was taken back.
  static void HandleAdPurchaseCleared();
  static void OpenTestSuite();
  static void SetPreferredMediation(const std::vector<std::string>& names, std::string_view banner,
                                    std::string_view interstitial, std::string_view rewarded, std::string_view native);
  static void SetPreferredMediation(std::string_view name, std::string_view banner, std::string_view interstitial,
                                    std::string_view rewarded);
  void SetParallelSettings(int count) { _settings.parallelMediationCount = count; }
  static void SetTestDeviceIds(const std::vector<std::string>& ids);
  static std::vector<std::string> PreferredMediations();
  static std::vector<std::string> GetAvailableMediations();
  static std::vector<IAdService*> GetAvailableMediationsForPlatform();
  static IAdService* GetService(const std::type_info& type);
  static void SetDefaultMuteState(bool isMute);
  static void SetAllMediationsRegulations();
  static void LoadRewardedAd(IAdService& adapter) { adapter.LoadRewardedAd(); }
  static void LoadInterstitialAd(IAdService& adapter);

  const std::vector<std::shared_ptr<IAdService>>& Mediations() const { return _settings.availableMediations; }

 protected:
  virtual bool CanShowBanner() const;
  virtual void HandleInterstitialData();
  void OnCreated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;
  virtual void MediationInitialized(IAdService* adapter);
  virtual void Initialize();
  virtual void SetBannerActiveState(IAdService& adapter);

  /// False for a duplicate, which gave way to the live manager in `OnCreated`.
  bool IsLive() const { return Instance() == this; }

 private:
  const std::vector<IAdService*>& Eligible();
  IAdService* ChooseReady(const std::string& preferred, bool (IAdService::*isReady)() const);
  IAdService* ServingNative(std::string_view placementId);

  Routine StartMediations();
  Routine StartOne(std::shared_ptr<IAdService> adapter);
  void ScheduleFirstInterstitialLoad(IAdService& adapter);
  Routine WaitForFirstInterstitial(std::shared_ptr<IAdService> adapter, double delay);
  void ReleaseInitialInterstitialLoads();
  void OnAdActionForBanner(const AdActionMetaData& record);
  void BannerLoaded(IAdService* loaded);
  void ShowOpeningInterstitial();

  Settings _settings;
  std::vector<IAdService*> _eligible;
  bool _eligibleDirty = true;
  bool _initialInterstitialLoadsReleased = false;
  /// Ends the waits of the first interstitial loads at the release.
  CancellationSource _initialLoadsRelease;
  std::set<IAdService*> _pendingInitialInterstitial;
};

}  // namespace Brackenhold::Ads
