// The house-ads client: the game's own ads, chosen per format by the backend, cached on the device and shown by the ad
// player (banner, interstitial, rewarded) or by the game's own views (native). Every answer comes as an event of the
// hub `Events`; no operation throws. Main thread only.
//
//   Events::OnInterstitialAdLoaded->Add({this, &Owner::OnLoaded});
//   Advertisement::InitializeAsync({AdFormat::interstitial});
//   Advertisement::LoadAd(AdFormat::interstitial);
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/house/cache/asset_cache_entry.h"
#include "ads/house/logic/ad_creative.h"
#include "ads/house/logic/ad_format.h"
#include "ads/house/logic/ad_models.h"
#include "ads/house/logic/ad_player.h"
#include "ads/house/native_ad_content.h"
#include "ads/house/native_ad_references.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"

namespace Brackenhold::Ads::House {

enum class AdPosition { TopCenter, MiddleCenter, BottomCenter };

class Advertisement {
 public:
  static constexpr float RewardedAdCooldownSeconds = 10.0f;
  static constexpr int MaxCacheRepairsPerFormat = 2;
  static constexpr std::string_view LegacyVideoCacheFolder = "AdVideoCache";

  // Start-up.
  static void InitializeAsync(const std::vector<AdFormat>& adFormats);
  static bool Ready();
  static bool IsFullscreenAdShowing();
  static bool UseEditorTestAds();
  static void SetUseEditorTestAds(bool use);

  // The player formats.
  static void LoadAd(AdFormat adFormat);
  static void ShowAd(AdFormat adFormat);
  static void ShowBanner(AdPosition position);
  static void HideAd(AdFormat adFormat);
  static bool IsFormatReady(AdFormat adFormat);
  static std::map<AdFormat, bool> GetFormatReadiness();
  static AdPosition BannerPosition();
  static void SetBannerPosition(AdPosition position);
  static bool IsRewardedAdInCooldown();
  static float GetRewardedAdCooldownRemainingSeconds();
  static void SetRewardedAdCooldown();
  static void ResetRewardedAdCooldown();

  // Native ads.
  static void LoadNativeAd();
  static std::optional<NativeAdContent> ShowNativeAd(const NativeAdReferences* references);
  static void HideNativeAd(const NativeAdReferences* references);
  static void HideNativeAd();
  static void DestroyNativeAd();
  static std::optional<NativeAdContent> GetNativeAdContent();

  // The cache.
  static std::optional<AssetCacheEntry> GetCachedAsset(AdFormat format, AssetType assetType);
  static std::optional<AssetCacheEntry> GetCachedAssetByUUID(const std::optional<std::string>& uuid);
  static std::vector<AssetCacheEntry> GetCachedAssets(AdFormat format);
  static std::vector<AssetCacheEntry> GetAllCachedAssets();
  static Sprite LoadTexture(const std::optional<std::string>& uuid);
  static std::optional<std::string> GetAssetPath(const std::optional<std::string>& uuid);
  static bool RemoveCachedAsset(const std::optional<std::string>& uuid);
  static Task<> ClearAssetCacheAsync();
  static Task<> ClearOldAssetsAsync(int olderThanDays);
  static void InitializeAssetCache();

  // For tests and the samples.
  using Selector = std::function<Task<std::optional<AdGroupSelectResponse>>(
      AdFormat, std::optional<std::vector<std::string>>, std::optional<std::vector<std::string>>)>;
  static IAdPlayer* PlayerForTesting();
  /// Replaces the ad player for the rest of the run; the next runtime uses it.
  static void UsePlayerForTesting(std::function<std::unique_ptr<IAdPlayer>(AdEventReport)> make);
  static void PrepareForTesting(AdFormat format, std::optional<AdCreative> creative);
  static void SetSelectAdGroupForTesting(Selector selector);
  static void SetFullscreenOptionsOverride(std::optional<FullscreenShowOptions> options);
  /// The monotonic seconds that the rewarded cooldown reads; a test may replace them.
  static void SetCooldownClockForTesting(std::function<double()> clock);

  /// Once at start-up, before anything else of the client.
  static void ResetStatics();
};

}  // namespace Brackenhold::Ads::House
