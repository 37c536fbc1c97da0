// The adapter of the game's own house ads: it starts the house-ads client with the formats the player may see, turns
// the client's events into ad records, retries failed loads per format with growing, jittered waits, reloads the
// banner after it closes and looks every 30 s that one is loaded. Its waits run on the client's own component.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/house/ad_events.h"
#include "ads/house/native_ad_references.h"
#include "ads/i_ad_service.h"
#include "engine/scene/routine.h"

namespace Brackenhold::Ads {

// Rewarded, interstitial and banner calls pass their House::AdFormat to shared private methods
// such as IsReady, ShowFullscreen and LoadFullscreen. The retry maps use the same key, so one
// format can wait, count or give up without touching the state of another.
class PelmMediation final : public IAdService {
 public:
  static constexpr double BaseRetryDelaySeconds = 3;
  static constexpr double BannerBaseRetryDelay = 2;
  static constexpr double NoFillRetryDelay = 8;
  static constexpr double NetworkErrorRetryDelay = 5;
  static constexpr double MaxRetryDelaySeconds = 60;
  static constexpr int MaxRetryCount = 8;
  static constexpr int BannerMaxRetryCount = 12;
  static constexpr double BannerHealthCheckInterval = 30;
  static constexpr double BannerReloadAfterCloseSeconds = 1;
  // Twice MaxRetryDelaySeconds (120 against 60), so weigh the two together when changing either.
  static constexpr double BannerReloadAfterGiveUpSeconds = 120;

  ~PelmMediation() override;

  std::vector<Platform::Kind> SupportedPlatforms() const override {
    // The desktop believes itself an Android phone; there is no editor to run in.
    return {Platform::Kind::Android, Platform::Kind::IPhone};
  }
  // Answers from the adapter's own flag without asking the client, as IsInitialized does. Code
  // that changes what the client shows therefore has to keep the flag in step.
  bool ShowingBanner() const override { return _showingBanner; }
  bool SupportsIr() const override { return true; }
  std::string FriendlyName() const override { return "Pelm"; }
  bool IsInitialized() const override { return _initialized; }
  void DeInitialize() override;
  bool IsRewardVideoReady() const override { return IsReady(House::AdFormat::rewarded); }
  bool IsInterstitialReady() const override { return IsReady(House::AdFormat::interstitial); }
  bool IsBannerReady() const override { return IsReady(House::AdFormat::banner); }
  void Initialize() override;
  void ShowRewardVideo() override { ShowFullscreen(House::AdFormat::rewarded); }
  void ShowInterstitialVideo() override { ShowFullscreen(House::AdFormat::interstitial); }
  // Accepted and dropped: the id goes no further. The regulations, test suite and mute calls below
  // are empty in the same way, so callers may make them without checking which adapter they hold.
  void SetUserId(const std::string& /*id*/) override {}
  void EnableBanner() override;
  void DisableBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void OnAdPurchased() override;
  void SetRegulations() override {}
  void OpenTestSuite() override {}
  void LoadRewardedAd() override { LoadFullscreen(House::AdFormat::rewarded); }
  void LoadInterstitialAd() override { LoadFullscreen(House::AdFormat::interstitial); }
  void SetDefaultMuteState(bool /*isMute*/) override {}
  bool SupportsNativeBanner() const override { return true; }
  bool IsNativeBannerReady() const override;
  void LoadNativeBannerAd() override { LoadNative(); }
  std::optional<NativeBannerAdData> ShowNativeBannerAd(const NativeBannerReferences& references) override;
  void HideNativeBannerAd(const NativeBannerReferences& references) override;
  // True for every id, even an empty one, because loading and readiness below ignore the
  // placement.
  bool SupportsNativePlacement(std::string_view /*placementId*/) const override { return true; }
  bool RendersNativeContentItself() const override { return false; }
  // One answer serves all placements: with a single native ad loaded, two placements that ask in
  // turn both hear true. A true here reserves nothing for the one that asked.
  bool IsNativeAdReady(std::string_view /*placementId*/) const override { return IsNativeBannerReady(); }
  void LoadNativeAd(std::string_view /*placementId*/) override { LoadNative(); }
  std::optional<NativeBannerAdData> ShowNativeAd(std::string_view placementId,
                                                 const NativeBannerReferences& references) override;
  void HideNativeAd(std::string_view placementId, const NativeBannerReferences& references) override;
  void DestroyNativeBannerAd() override;

  void ForceRetryBannerAd();
  std::string GetRetryStatus() const;

  static AdError MapError(House::AdError error);
  static AdType AdTypeOf(House::AdFormat format);

 private:
  bool IsReady(House::AdFormat format) const;
  // Events that are not failures can leave the error out.
  void Raise(House::AdFormat format, AdAction action, AdError error = AdError::None);
  void LoadFullscreen(House::AdFormat format);
  void ShowFullscreen(House::AdFormat format);
  void LoadNative();
  void LoadBanner();
  std::optional<NativeBannerAdData> ShowNative(std::string_view placementId, const NativeBannerReferences& references);
  House::NativeAdReferences* Converted(const NativeBannerReferences& references, bool create);
  void Forget(const NativeBannerReferences& references);

  // The start events have their own attach and detach, so they can be let go while the ad events
  // stay attached.
  void AttachStart();
  void DetachStart();
  void AttachEvents();
  void DetachEvents();
  void OnClientInitialized();
  void OnClientInitializeFailed(const std::string& message);
  void OnLoaded(const House::AdEventData& data);
  void OnError(const House::AdEventData& data);
  void OnShown(const House::AdEventData& data);
  void OnClicked(const House::AdEventData& data);
  void OnClosed(const House::AdEventData& data);
  void OnRewardGranted(const House::AdEventData& data);
  void OnAssetsLoaded(const House::AdFormat& format);
  void OnNativeContent(const House::NativeAdContent& content);
  void CompleteRewardIfDone();

  bool ShouldRetry(House::AdFormat format, House::AdError error) const;
  void ScheduleRetry(House::AdFormat format, House::AdError error);
  void RetryNow(House::AdFormat format);
  void ReloadBannerLater(double seconds);
  void StartHealthCheck();
  void StopRoutines();
  // Static, with a handle in place of `this`. A coroutine copies its parameters into its frame, so
  // after the wait the handle can still be asked whether the adapter exists before a member is
  // touched. The two routines below take the handle for the same reason.
  static Routine RetryAfter(Handle<PelmMediation> self, House::AdFormat format, double seconds);
  static Routine ReloadBannerAfter(Handle<PelmMediation> self, double seconds);
  static Routine CheckBanner(Handle<PelmMediation> self);

  struct ConvertedReferences {
    std::array<Handle<Node>, 6> nodes;
    House::NativeAdReferences references;
  };

  // Kept apart from `_initialized`, which is the one IsInitialized gives out, so a start under way
  // does not read as a finished one.
  bool _initializing = false;
  bool _initialized = false;
  bool _showingBanner = false;
  bool _bannerAssetsReady = false;
  /// Formats whose show this adapter asked for, until shown, closed or an error of that format.
  std::map<House::AdFormat, bool> _showPending;
  // A vector moves its elements when it grows and shifts the later ones when one is erased, so a
  // pointer to an element's `references` must not be kept across either.
  std::vector<ConvertedReferences> _pelmReferences;
  std::map<House::AdFormat, RoutineHandle> _retryRoutines;
  // Reading a format that has no entry through operator[] adds one at 0, so a first failure needs
  // no set-up. Const methods such as ShouldRetry and GetRetryStatus can't use that operator and
  // have to look the format up with find or at.
  std::map<House::AdFormat, int> _retryCounts;
  std::map<House::AdFormat, double> _lastRetryTime;
  RoutineHandle _bannerHealthCheckRoutine;
};

}  // namespace Brackenhold::Ads
