/*
 * Keeps ad state as JSON text in the engine's preferences, one key per list or map. A read parses
 * the text afresh and gives an empty result when it is missing or unreadable. A write replaces the
 * whole value and flushes at once. RecordShownAdGroup goes through Remember, which reads a list of
 * ids, changes it and stores it again.
 */
#include "ads/house/cache/advertisement_prefs.h"

#include <algorithm>

#include "backend/core/user/user_prefs.h"
#include "engine/core/log.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Ads::House::AdvertisementPrefs {

namespace {

std::string Key(std::string_view name) { return Pelm::Core::UserPrefs::GetKeysPrefix() + std::string(name); }

std::string CachedAdGroupsKey() { return Key("advertisement_ad_groups"); }
std::string CachedAssetsKey() { return Key("cached_assets"); }
std::string RecentAdGroupIdsKey() { return Key("recent_ad_group_ids"); }
std::string RecentCampaignIdsKey() { return Key("recent_campaign_ids"); }

void Store(const std::string& key, const std::string& text) {
  Prefs::SetString(key, text);
  Prefs::Flush();
}

std::vector<std::string> ReadIds(const std::string& key) {
  return TryFromJsonText<std::vector<std::string>>(Prefs::GetString(key)).value_or(std::vector<std::string>{});
}

void Remember(const std::string& key, const std::string& id) {
  std::vector<std::string> ids = ReadIds(key);
  // Erasing the id before appending it keeps the list free of duplicates and moves a repeat to the
  // newest end: recording a into [a, b, c] stores [b, c, a].
  std::erase(ids, id);
  ids.push_back(id);
  // The oldest ids go first: with a limit of 10, an eleventh id drops the one at the front.
  if (ids.size() > MaxHistorySize) ids.erase(ids.begin(), ids.end() - MaxHistorySize);
  Store(key, ToJsonText(ids));
}

}  // namespace

std::map<AdFormat, AdGroup> CachedAdGroups() {
  const std::string text = Prefs::GetString(CachedAdGroupsKey());
  std::map<AdFormat, AdGroup> groups;
  if (text.empty()) return groups;
  try {
    const Json json = Json::Parse(text);
    if (json.IsNull()) return groups;
    if (!json.IsObject()) throw JsonError("not an object");
    for (const auto& [name, group] : json.Members()) {
      const auto format = ParseEnum<AdFormat>(name);
      // A name that is no AdFormat, or a null group, is passed over and the others are kept. A
      // group that fails to parse reaches the handler instead, which clears even the groups
      // already read.
      if (format && !group.IsNull()) groups[*format] = FromJson<AdGroup>(group);
    }
  } catch (const JsonError&) {
    Log::Error("Failed to deserialize cached ad groups: {}", text);
    groups.clear();
  }
  return groups;
}

void SetCachedAdGroups(const std::map<AdFormat, AdGroup>& groups) {
  Json json = Json::Object();
  for (const auto& [format, group] : groups) json.Set(EnumName(format), ToJson(group));
  Store(CachedAdGroupsKey(), json.Dump());
}

std::vector<AssetCacheEntry> CachedAssets() {
  const std::string text = Prefs::GetString(CachedAssetsKey());
  if (text.empty()) return {};
  try {
    return FromJsonText<std::optional<std::vector<AssetCacheEntry>>>(text).value_or(std::vector<AssetCacheEntry>{});
  } catch (const JsonError&) {
    Log::Error("Failed to deserialize cached assets: {}", text);
    return {};
  }
}

void SetCachedAssets(const std::vector<AssetCacheEntry>& entries) { Store(CachedAssetsKey(), ToJsonText(entries)); }

std::vector<std::string> RecentAdGroupIds() { return ReadIds(RecentAdGroupIdsKey()); }
std::vector<std::string> RecentCampaignIds() { return ReadIds(RecentCampaignIdsKey()); }

void RecordShownAdGroup(const AdGroup* adGroup) {
  if (!adGroup) return;
  // The two ids are tested separately, so a group without a campaign still updates the list of ad
  // groups.
  if (adGroup->id && !adGroup->id->empty()) Remember(RecentAdGroupIdsKey(), *adGroup->id);
  if (adGroup->campaign_id && !adGroup->campaign_id->empty()) Remember(RecentCampaignIdsKey(), *adGroup->campaign_id);
}

void ClearAll() {
  for (const std::string& key :
       {CachedAdGroupsKey(), CachedAssetsKey(), RecentAdGroupIdsKey(), RecentCampaignIdsKey()}) {
    Prefs::DeleteKey(key);
  }
  Prefs::Flush();
}

}  // namespace Brackenhold::Ads::House::AdvertisementPrefs
