// The store of house ads' files: the folder "PelmAssets", the entries of the cached assets, the file index, the
// resumable downloads that fill it, the planning of what a format needs, the staging of a format's next ad group and
// the queries and clearing operations. Everything runs on the main thread except the file work of the start-up load,
// of eviction and of clearing, which a worker does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/house/cache/asset_cache_entry.h"
#include "ads/house/cache/asset_eligibility.h"
#include "ads/house/logic/ad_format.h"
#include "ads/house/logic/ad_models.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"

namespace Brackenhold::Ads::House::AssetCache {

inline constexpr std::string_view DirectoryName = "PelmAssets";
inline constexpr std::string_view IndexFileName = "pelm_ad_files.json";
inline constexpr std::string_view IndexTempSuffix = ".tmp";
inline constexpr std::string_view PartialFileSuffix = ".part";
inline constexpr double IndexWriteDelaySeconds = 1.0;
inline constexpr double DownloadInactivitySeconds = 30.0;
inline constexpr double VideoDownloadCapSeconds = 600.0;
inline constexpr double ImageDownloadCapSeconds = 120.0;
/// The most that one frame adds to a download's clocks, so that a stalled app does not time its downloads out.
inline constexpr double MaxCountedFrameSeconds = 0.5;
inline constexpr double ClearWaitSeconds = 5.0;
inline constexpr std::array<double, 2> DownloadRetryDelaysSeconds{2, 6};
/// A decoded picture may hold at most this many pixels on a side; a larger header is refused before decoding.
inline constexpr int MaxTextureDimension = 4096;

class DownloadException : public std::runtime_error {
 public:
  DownloadException(const std::string& message, bool retryable) : std::runtime_error(message), Retryable(retryable) {}
  bool Retryable;
};

/// One staged ad group of a format: the entries it will show once committed.
struct StagedFormatAssets {
  explicit StagedFormatAssets(AdFormat format) : Format(format) {}
  AdFormat Format;
  std::vector<std::pair<std::string, AssetCacheEntry>> Entries;
  std::vector<std::string> DownloadedPaths;
};
using StagedAssets = std::shared_ptr<StagedFormatAssets>;

/// One asset of a plan.
struct PlannedAsset {
  std::string cacheKey;
  Asset asset;
  AssetType assetType = AssetType::image;
  Ad ad;
};

using FormatReady = std::function<void(AdFormat)>;

// The folder and the store (the start-up load, persistence, the cap, use and deletion).
std::string CacheDirectory();
std::int64_t NowSeconds();
void EnsureCacheDirectory();
std::int64_t CapBytes();
void SetCapBytes(std::int64_t bytes);
Task<> LoadCachedAssetsAsync();
/// Once at start-up: the quitting notice flushes a pending index write.
void HookQuit();
void ResetStatics();
void PersistIndex();
void FlushIndex();
void WriteIndexNow();
void PersistCachedAssets();
void EnforceCap();
bool IsInsideCacheDirectory(std::string_view path);
std::int64_t FileLength(std::string_view path);
/// The name part; none for an empty or malformed path.
std::optional<std::string> FileNameOf(std::string_view path);
bool IsCachedAndValid(std::string_view cacheKey);
void RefreshMetadata(std::string_view cacheKey, const Asset& asset, const std::optional<std::string>& clickUrl,
                     const Ad* ad);
void ApplyMetadata(AssetCacheEntry& entry, const Asset& asset, const std::optional<std::string>& clickUrl,
                   const Ad* ad);
void RemoveEntry(std::string_view cacheKey);
int RemoveMissingFiles(AdFormat format);
std::vector<AssetCacheEntry> GetCachedAssets(AdFormat format);
std::vector<AssetCacheEntry> GetAllCachedAssets();
Task<> ClearFormatCacheAsync(AdFormat format);
/// Whether a file of that name is named by an entry, a staged set, a held file or a partial download.
bool IsFileInUse(std::string_view path);
/// Deletes a stored file, or only detaches it while something still uses it.
void DeleteStoredFile(const std::string& path);
/// The scheme and authority of the API's address, against which relative asset addresses resolve.
std::string AssetsBaseDomain();

// Planning (what a format's ad group needs) and caching one group for one format.
std::vector<std::pair<Asset, AssetType>> GetAssetsToCache(const Ad& ad, AdFormat format);
std::vector<PlannedAsset> PlanFormatAssets(const std::vector<Ad>& eligibleAds, AdFormat format);
Task<> CacheAssetsForAdGroupAsync(std::optional<AdGroup> adGroup, AdFormat format, FormatReady onFormatReady);

// Downloads.
Task<> CacheAssetAsync(std::string cacheKey, Asset asset, AssetType assetType, AdFormat adFormat,
                       std::optional<std::string> clickUrl, std::optional<Ad> ad);
Task<AssetCacheEntry> DownloadEntryAsync(std::string cacheKey, Asset asset, AssetType assetType, AdFormat adFormat,
                                         std::optional<std::string> clickUrl, std::optional<Ad> ad);
std::string ResolveAssetUrl(std::string_view url);
/// The path of an absolute address; anything else as it is.
std::string LogPath(std::string_view url);
void CancelDownloads();
/// Partial files that a download writes now.
bool HasActivePartials();

// Staging of a format's next ad group.
Task<StagedAssets> StageAdGroupAsync(std::optional<AdGroup> adGroup, AdFormat adFormat);
std::vector<std::string> CommitStaged(const StagedAssets& staged);
void DiscardStaged(const StagedAssets& staged);
void ReleaseRetiredFiles(const std::vector<std::string>& paths);

// Queries and clearing.
std::optional<AssetCacheEntry> GetCachedAsset(AdFormat format, AssetType assetType);
std::optional<AssetCacheEntry> GetCachedAssetByUUID(const std::optional<std::string>& uuid);
std::optional<std::string> GetAssetPath(const std::optional<std::string>& uuid);
Sprite LoadTexture(const std::optional<std::string>& uuid);
Sprite LoadTexture(const AssetCacheEntry* entry);
/// A visual asset's picture as its file holds it, decoded; or the name of the error that its report gives.
struct PictureReading {
  Sprite sprite;
  std::string failure;
};
/// Touches only the entry's file and the decoder, so that it may run on a worker.
PictureReading ReadPicture(const AssetCacheEntry& entry);
/// False, with a warning, for an asset that is no picture.
bool IsPicture(const AssetCacheEntry& entry);
/// The picture read, or none with the failure reported, on the main thread.
Sprite TakePicture(const AssetCacheEntry& entry, PictureReading reading);
bool RemoveCachedAsset(const std::optional<std::string>& uuid);
bool RemoveCachedAsset(AdFormat format, const std::optional<std::string>& assetId, bool unreadable);
Task<> ClearCacheAsync();
Task<> ClearOldAssetsAsync(int olderThanDays);

}  // namespace Brackenhold::Ads::House::AssetCache
