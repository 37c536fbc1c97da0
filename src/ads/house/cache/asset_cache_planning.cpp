// Which of a group's ads and assets a format caches, the caching of one group for one format, and the staging of a
// format's next group beside the files it shows now.
#include <fmt/format.h>

#include <map>
#include <set>

#include "ads/house/cache/asset_cache.h"
#include "ads/house/cache/asset_cache_state.h"
#include "ads/house/logic/asset_cache_plan.h"
#include "engine/core/random.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House::AssetCache {

using namespace Detail;

namespace {

bool HasUrl(const std::optional<Asset>& asset) { return asset && asset->url && !asset->url->empty(); }

// Scores by ad id; an ad with nothing cached has no record here and `PlanFormatAssets` reads it as
// 0.
struct CacheScores {
  std::map<std::string, int> byAd;
};

/// Files cached for an ad count 1 each and a cached video 1000, so an ad already on disk is chosen again.
CacheScores ScoreCachedAds(AdFormat format) {
  CacheScores scores;
  // A set, so an ad with several cached videos gets the 1000 once. Two images and one video come
  // to 3 + 1000 = 1003.
  std::set<std::string> withVideo;
  const Guard guard(Lock());
  for (const auto& [key, entry] : Get().cachedAssets) {
    // Entries without an ad id cannot be credited to an ad and are left out.
    if (entry.AdFormat != format || !entry.AdId || entry.AdId->empty()) continue;
    ++scores.byAd[*entry.AdId];
    if (entry.AssetType == AssetType::video) withVideo.insert(*entry.AdId);
  }
  for (const std::string& id : withVideo) scores.byAd[id] += 1000;
  return scores;
}

// Returns a pointer into the caller's ads, or null when no candidate was chosen. The ids are
// gathered in the order of `ads`, so the index that comes back fits both lists.
const Ad* Pick(const std::vector<const Ad*>& ads, const AssetCachePlan::CachedScore& score, RandomSource& random) {
  std::vector<std::string> ids;
  for (const Ad* ad : ads) ids.push_back(ad->id.value_or(""));
  // The upper bound is raised to at least 1, so a count of 0 still gives the generator a range
  // that is not empty.
  const int index =
      AssetCachePlan::PickCandidate(ids, score, [&random](int count) { return random.Range(0, std::max(count, 1)); });
  return index < 0 ? nullptr : ads[static_cast<std::size_t>(index)];
}

void Add(std::vector<PlannedAsset>& plan, AdFormat format, const Ad& ad, const std::pair<Asset, AssetType>& pair) {
  if (!pair.first.url || pair.first.url->empty()) return;
  std::string key = GenerateCacheKey(format, pair.second, pair.first.id);
  // One key is planned once, and the first asset to claim it wins. `StageAdGroupAsync` and
  // `CacheAssetsForAdGroupAsync` start one download for each planned asset, so a repeated key
  // would be fetched twice.
  if (std::ranges::any_of(plan, [&](const PlannedAsset& planned) { return planned.cacheKey == key; })) return;
  plan.push_back({std::move(key), pair.first, pair.second, ad});
}

}  // namespace

// Collects the ad's files in a fixed order: main image, main video, logo, icon. `Add` keeps the
// first of two equal keys, so this order also decides which one stays.
std::vector<std::pair<Asset, AssetType>> GetAssetsToCache(const Ad& ad, AdFormat format) {
  std::vector<std::pair<Asset, AssetType>> assets;
  const auto consider = [&](const std::optional<Asset>& asset) {
    if (!HasUrl(asset)) return;
    const AssetType type = DetermineAssetType(*asset);
    // Text parts have no file to show; their words travel in the entry's metadata through
    // `ApplyMetadata`.
    if (type == AssetType::header_text || type == AssetType::description_text || type == AssetType::button_text) {
      return;
    }
    assets.emplace_back(*asset, type);
  };
  consider(ad.main_image);
  // A banner leaves the main video out even when the ad has one.
  if (format != AdFormat::banner) consider(ad.main_video);
  consider(ad.logo);
  consider(ad.icon);
  MyDebug::Verbose("Assets of {} ad {}: main image {}, main video {}, logo {}; {} to cache", EnumName(format),
                   ad.id.value_or(""), HasUrl(ad.main_image) ? "available" : "null",
                   HasUrl(ad.main_video) ? "available" : "null", HasUrl(ad.logo) ? "available" : "null", assets.size());
  return assets;
}

// Plans at most one ad for native and at most two for other formats: one with a video, then one
// with an image that fills in the asset types the first did not bring. The planned assets hold
// copies of the ads, so the plan does not depend on `eligibleAds` afterwards.
std::vector<PlannedAsset> PlanFormatAssets(const std::vector<Ad>& eligibleAds, AdFormat format) {
  const CacheScores scores = ScoreCachedAds(format);
  const auto cachedScore = [&scores](const std::string& id) {
    const auto found = scores.byAd.find(id);
    return found == scores.byAd.end() ? 0 : found->second;
  };
  // The shared source is drawn from once to seed a local generator, however many picks follow.
  RandomSource random(Random::Source().Bits());
  std::vector<PlannedAsset> plan;
  std::vector<const Ad*> all;
  for (const Ad& ad : eligibleAds) all.push_back(&ad);

  if (format == AdFormat::native) {
    if (const Ad* ad = Pick(all, cachedScore, random)) {
      MyDebug::Verbose("Caching native assets from ad: {}", ad->id.value_or(""));
      for (const auto& pair : GetAssetsToCache(*ad, format)) Add(plan, format, *ad, pair);
    }
    return plan;
  }
  std::vector<const Ad*> videoAds;
  std::vector<const Ad*> imageAds;
  for (const Ad* ad : all) {
    // An ad with both a video and an image enters both lists and may be picked from each.
    if (HasUrl(ad->main_video)) videoAds.push_back(ad);
    if (HasUrl(ad->main_image)) imageAds.push_back(ad);
  }
  MyDebug::Verbose("Ad group breakdown - Video ads: {}, Image ads: {}", videoAds.size(), imageAds.size());
  const Ad* videoAd = videoAds.empty() ? nullptr : Pick(videoAds, cachedScore, random);
  std::set<AssetType> covered;
  if (videoAd) {
    MyDebug::Verbose("Caching assets from video ad: {}", videoAd->id.value_or(""));
    for (const auto& pair : GetAssetsToCache(*videoAd, format)) {
      covered.insert(pair.second);
      Add(plan, format, *videoAd, pair);
    }
  }
  if (imageAds.empty()) return plan;
  const std::string videoId = videoAd ? videoAd->id.value_or("") : std::string();
  // The video ad scores 0 here, so the files it already has on disk do not make it win the second
  // pick too. With 1003 points in the first pick, it now ranks below an image ad with a single
  // cached file.
  const Ad* imageAd =
      Pick(imageAds, [&](const std::string& id) { return videoAd && id == videoId ? 0 : cachedScore(id); }, random);
  // The video ad can still come out of the second pick, and then all its assets are planned
  // already. Ids are compared as optionals, so two ads without an id count as the same ad.
  if (!imageAd || (videoAd && imageAd->id == videoAd->id)) return plan;
  MyDebug::Verbose("Caching assets from image ad: {}", imageAd->id.value_or(""));
  for (const auto& pair : GetAssetsToCache(*imageAd, format)) {
    // If the video ad brought a video and a logo, the image ad adds its image but not its own
    // logo.
    if (covered.contains(pair.second)) {
      MyDebug::Verbose("Skipping {} asset - already covered by video ad", EnumName(pair.second));
      continue;
    }
    Add(plan, format, *imageAd, pair);
  }
  return plan;
}

// The arguments are taken by value because they must outlive the suspension at the downloads. Each
// return calls `onFormatReady`, also when there was nothing to cache, so whoever waits for the
// format is not left waiting.
Task<> CacheAssetsForAdGroupAsync(std::optional<AdGroup> adGroup, AdFormat format, FormatReady onFormatReady) {
  const auto ready = [&] {
    if (onFormatReady) onFormatReady(format);
  };
  MyDebug::Verbose("Starting CacheAssetsForAdGroupAsync for {}", EnumName(format));
  if (!adGroup || !HasAdsForFormat(*adGroup, format)) {
    MyDebug::LogWarning("No ad group or matching ads available for {}", EnumName(format));
    ready();
    co_return;
  }
  const std::vector<Ad> eligible = GetEligibleAdsForFormat(*adGroup, format);
  if (eligible.empty()) {
    MyDebug::LogWarning("No assets found to cache for {} format", EnumName(format));
    ready();
    co_return;
  }
  const std::vector<PlannedAsset> plan = PlanFormatAssets(eligible, format);
  std::set<std::string> required;
  std::vector<std::optional<std::string>> planKeys;
  for (const PlannedAsset& planned : plan) {
    required.insert(planned.cacheKey);
    planKeys.emplace_back(planned.cacheKey);
  }
  // The keys are copied out first, because `RemoveEntry` erases from the map that this loop walks.
  std::vector<std::optional<std::string>> cachedKeys;
  {
    const Guard guard(Lock());
    for (const auto& [key, entry] : Get().cachedAssets) {
      if (entry.AdFormat == format) cachedKeys.emplace_back(key);
    }
  }
  // Entries outside the plan go before the downloads begin. Only the entries are dropped here;
  // their files remain until the cap evicts them.
  for (const std::string& stale : AssetCachePlan::Stale(cachedKeys, &required)) RemoveEntry(stale);
  // `IsCachedAndValid` looks at the disk, so an entry whose file has vanished counts as missing
  // and is downloaded again.
  const std::vector<std::string> missing =
      AssetCachePlan::Missing(planKeys, [](const std::string& key) { return IsCachedAndValid(key); });
  std::vector<AnyTask> downloads;
  for (const PlannedAsset& planned : plan) {
    if (std::ranges::find(missing, planned.cacheKey) != missing.end()) {
      downloads.push_back(
          CacheAssetAsync(planned.cacheKey, planned.asset, planned.assetType, format, adGroup->click_url, planned.ad));
    } else {
      // The file is already there, but the click address and the ad's texts may have changed since
      // it was cached.
      RefreshMetadata(planned.cacheKey, planned.asset, adGroup->click_url, &planned.ad);
    }
  }
  if (!downloads.empty()) {
    MyDebug::Verbose("Downloading {} of {} {} assets", downloads.size(), plan.size(), EnumName(format));
    co_await WhenAll(downloads);
  } else if (plan.empty()) {
    MyDebug::LogWarning("No assets found to cache for {} format", EnumName(format));
  } else {
    MyDebug::Verbose("All {} {} assets already cached", plan.size(), EnumName(format));
  }
  // Stored once after all downloads, and also when there were none, since stale entries may have
  // gone and metadata may have changed.
  PersistCachedAssets();
  ready();
}

namespace {

// Turns a failed download into an empty result, so that the staging can judge all its files
// together instead of ending on the first exception.
Task<std::optional<AssetCacheEntry>> DownloadEntryOrNullAsync(std::string cacheKey, Asset asset, AssetType assetType,
                                                              AdFormat adFormat, std::optional<std::string> clickUrl,
                                                              std::optional<Ad> ad) {
  try {
    co_return co_await DownloadEntryAsync(cacheKey, asset, assetType, adFormat, clickUrl, ad);
  } catch (const std::exception& exception) {
    MyDebug::Verbose("[Advertisement] Staging {} failed: {}", cacheKey, std::string(exception.what()));
    co_return std::nullopt;
  }
}

// Holds its own reference to the staged group, which therefore lives until this download is done.
// The result says whether the file arrived.
Task<bool> StageDownloadAsync(StagedAssets staged, PlannedAsset planned, AdFormat adFormat,
                              std::optional<std::string> clickUrl) {
  const std::optional<AssetCacheEntry> entry = co_await DownloadEntryOrNullAsync(
      planned.cacheKey, planned.asset, planned.assetType, adFormat, clickUrl, planned.ad);
  if (!entry) co_return false;
  // Taken after the download, since the lock must not be held across a suspension.
  const Guard guard(Lock());
  staged->DownloadedPaths.push_back(entry->LocalPath.value_or(""));
  staged->Entries.emplace_back(planned.cacheKey, *entry);
  co_return true;
}

}  // namespace

// Prepares a whole group without touching the live entries, for `CommitStaged` to swap in later.
// It is all or nothing: the result is null when there is nothing to stage or when one file fails.
Task<StagedAssets> StageAdGroupAsync(std::optional<AdGroup> adGroup, AdFormat adFormat) {
  if (!adGroup || !HasAdsForFormat(*adGroup, adFormat)) co_return nullptr;
  const std::vector<Ad> eligible = GetEligibleAdsForFormat(*adGroup, adFormat);
  if (eligible.empty()) co_return nullptr;
  const std::vector<PlannedAsset> plan = PlanFormatAssets(eligible, adFormat);
  if (plan.empty()) co_return nullptr;
  auto staged = std::make_shared<StagedFormatAssets>(adFormat);
  {
    const Guard guard(Lock());
    // Registered before the first file arrives, so that `IsFileInUseLocked` spares each staged
    // file from the moment its entry is added.
    Get().activeStaged.insert(staged);
  }
  std::vector<Task<bool>> fetches;
  for (const PlannedAsset& planned : plan) {
    // Taken anew for each asset and released at the end of the turn, so it is not held at the wait
    // below.
    const Guard guard(Lock());
    const auto found = Get().cachedAssets.find(planned.cacheKey);
    if (found != Get().cachedAssets.end() && found->second.IsValid()) {
      // The new metadata goes into a copy; the live entry keeps the click address and texts of the
      // ad shown now.
      AssetCacheEntry copy = found->second.Clone();
      ApplyMetadata(copy, planned.asset, adGroup->click_url, &planned.ad);
      staged->Entries.emplace_back(planned.cacheKey, std::move(copy));
    } else {
      fetches.push_back(StageDownloadAsync(staged, planned, adFormat, adGroup->click_url));
    }
  }
  // The wait gets a list of its own, and `fetches` stays intact for its results to be read
  // afterwards.
  co_await WhenAll(std::vector<AnyTask>(fetches.begin(), fetches.end()));
  if (std::ranges::any_of(fetches, [](const Task<bool>& fetch) { return !fetch.Result(); })) {
    MyDebug::Verbose("[Advertisement] Staging {} ad group {} failed; keeping the current ad", EnumName(adFormat),
                     adGroup->id.value_or(""));
    // Files that did arrive are not deleted here; they only lose the protection of the staged
    // group.
    DiscardStaged(staged);
    co_return nullptr;
  }
  MyDebug::Verbose("[Advertisement] Staged {} {} files of ad group {} ({} downloaded)", staged->Entries.size(),
                   EnumName(adFormat), adGroup->id.value_or(""), staged->DownloadedPaths.size());
  co_return staged;
}

// Swaps the format's live entries for the staged ones and returns the old files that the new group
// does not use. These stay held until the caller passes the list to `ReleaseRetiredFiles`. A null
// group changes nothing and returns an empty list.
std::vector<std::string> CommitStaged(const StagedAssets& staged) {
  if (!staged) return {};
  std::vector<std::string> oldPaths;
  {
    // Erasing, inserting and leaving the staged set share one lock, so a reader finds either the
    // old group or the new one, and the new files have a user at every moment.
    const Guard guard(Lock());
    auto& cached = Get().cachedAssets;
    for (auto it = cached.begin(); it != cached.end();) {
      if (it->second.AdFormat == staged->Format) {
        oldPaths.push_back(it->second.LocalPath.value_or(""));
        it = cached.erase(it);
      } else {
        ++it;
      }
    }
    for (const auto& [key, entry] : staged->Entries) cached.insert_or_assign(key, entry);
    Get().activeStaged.erase(staged);
  }
  PersistCachedAssets();
  std::vector<std::string> newPaths;
  for (const auto& [key, entry] : staged->Entries) newPaths.push_back(entry.LocalPath.value_or(""));
  std::vector<std::string> retired = AssetCachePlan::Retired(oldPaths, newPaths);
  const Guard guard(Lock());
  for (const std::string& path : retired) {
    // The retired files have no entry any more but may still be on screen; a held name keeps them
    // from being evicted.
    if (auto name = FileNameOf(path); name && !name->empty()) Get().heldFiles.insert(*name);
  }
  return retired;
}

void DiscardStaged(const StagedAssets& staged) {
  if (!staged) return;
  {
    const Guard guard(Lock());
    Get().activeStaged.erase(staged);
  }
  // Runs after the group has left the staged set, since until then its files count as in use and
  // could not be evicted.
  EnforceCap();
}

// Takes the list that `CommitStaged` returned, once those files are no longer shown. They are not
// deleted outright but become open to eviction under the cap.
void ReleaseRetiredFiles(const std::vector<std::string>& paths) {
  {
    const Guard guard(Lock());
    for (const std::string& path : paths) {
      if (auto name = FileNameOf(path); name && !name->empty()) Get().heldFiles.erase(*name);
    }
  }
  EnforceCap();
}

}  // namespace Brackenhold::Ads::House::AssetCache
