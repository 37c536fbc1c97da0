// What the house-ads client keeps across runs under the backend client's key prefix: each format's last ad group,
// the cached files' entries, and the ad groups and campaigns shown lately, which the backend hears as already seen.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ads/house/cache/asset_cache_entry.h"
#include "ads/house/logic/ad_format.h"
#include "ads/house/logic/ad_models.h"

namespace Brackenhold::Ads::House::AdvertisementPrefs {

/// The length of each list of recent ids.
inline constexpr int MaxHistorySize = 10;

// Every read parses the stored text anew; what cannot be read is empty, and stays stored until the next write.
std::map<AdFormat, AdGroup> CachedAdGroups();
void SetCachedAdGroups(const std::map<AdFormat, AdGroup>& groups);
std::vector<AssetCacheEntry> CachedAssets();
void SetCachedAssets(const std::vector<AssetCacheEntry>& entries);
/// Oldest first.
std::vector<std::string> RecentAdGroupIds();
std::vector<std::string> RecentCampaignIds();

/// Moves the group's id and its campaign's to the end of their lists.
void RecordShownAdGroup(const AdGroup* adGroup);
void ClearAll();

}  // namespace Brackenhold::Ads::House::AdvertisementPrefs
