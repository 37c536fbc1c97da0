/*
 * Checks what the house ads remember between runs: the groups and campaigns shown last, the cached
 * groups and the cached assets. Tests write through the prefs class and read back, or put raw text
 * under its keys to see how damaged data is met.
 */
#include "ads/house/cache/advertisement_prefs.h"

#include "backend/core/user/user_prefs.h"
#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

class AdvertisementPrefsTest : public EngineTest {
 protected:
  // The keys carry the user's prefix, so raw reads and writes must build them the same way.
  static std::string Key(std::string_view name) { return Pelm::Core::UserPrefs::GetKeysPrefix() + std::string(name); }

  static void Show(const char* id, const char* campaign) {
    const AdGroup group{.id = id, .campaign_id = campaign};
    AdvertisementPrefs::RecordShownAdGroup(&group);
  }
};

// A repeat moves its id to the end instead of adding a second: a, b, c and then b leaves a, c, b.
// An empty campaign is not recorded, so the campaigns c1, c2, c1 leave c2, c1.
TEST_F(AdvertisementPrefsTest, AShownGroupMovesToTheEndOfTheLastTenAndItsCampaignLikewise) {
  Show("a", "c1");
  Show("b", "");
  Show("c", "c2");
  Show("b", "c1");
  EXPECT_EQ(AdvertisementPrefs::RecentAdGroupIds(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(AdvertisementPrefs::RecentCampaignIds(), (std::vector<std::string>{"c2", "c1"}));
  // The ten new ids push out a, c and b and leave g0 to g9; k then pushes out g0, so g1 is the
  // oldest.
  for (int i = 0; i < 10; ++i) Show(("g" + std::to_string(i)).c_str(), "");
  Show("k", "");
  const auto ids = AdvertisementPrefs::RecentAdGroupIds();
  ASSERT_EQ(ids.size(), 10U);
  EXPECT_EQ(ids.front(), "g1");
  EXPECT_EQ(ids.back(), "k");
  EXPECT_TRUE(Prefs::HasKey(Key("recent_ad_group_ids")));
  EXPECT_TRUE(Pelm::Core::UserPrefs::GetKeysPrefix().starts_with("BH_pelm_"));
}

TEST_F(AdvertisementPrefsTest, StoredGroupsAndEntriesReadBackAndDamagedOnesReadAsEmpty) {
  Prefs::SetString(Key("advertisement_ad_groups"), R"({"interstitial":{"id":"g1","video_ads":null}})");
  const auto groups = AdvertisementPrefs::CachedAdGroups();
  ASSERT_EQ(groups.size(), 1U);
  EXPECT_EQ(groups.at(AdFormat::interstitial).id, "g1");
  EXPECT_FALSE(groups.at(AdFormat::interstitial).video_ads);

  // Saving replaces the whole map, and an empty ad list is written as `[]`.
  AdvertisementPrefs::SetCachedAdGroups({{AdFormat::native, AdGroup{.id = "n", .campaign_id = "c"}}});
  EXPECT_NE(Prefs::GetString(Key("advertisement_ad_groups")).find(R"("allAds":[])"), std::string::npos);
  EXPECT_EQ(AdvertisementPrefs::CachedAdGroups().at(AdFormat::native).campaign_id, "c");
  AdvertisementPrefs::SetCachedAssets({AssetCacheEntry{.Id = "a1", .AdFormat = AdFormat::rewarded}});
  EXPECT_EQ(AdvertisementPrefs::CachedAssets().at(0).AdFormat, AdFormat::rewarded);

  Prefs::SetString(Key("advertisement_ad_groups"), "{garbage");
  Prefs::SetString(Key("cached_assets"), "[1");
  Prefs::SetString(Key("recent_ad_group_ids"), "null");
  EXPECT_TRUE(AdvertisementPrefs::CachedAdGroups().empty());
  EXPECT_TRUE(AdvertisementPrefs::CachedAssets().empty());
  EXPECT_TRUE(AdvertisementPrefs::RecentAdGroupIds().empty());
  EXPECT_EQ(CountLogged("Failed to deserialize cached ad groups: {garbage"), 1);
  EXPECT_EQ(CountLogged("Failed to deserialize cached assets: [1"), 1);
  // Reading damaged text leaves it in storage as it was.
  EXPECT_EQ(Prefs::GetString(Key("cached_assets")), "[1");
  // Recording over an unreadable list starts a new one.
  Show("g", "");
  EXPECT_EQ(AdvertisementPrefs::RecentAdGroupIds(), std::vector<std::string>{"g"});

  AdvertisementPrefs::ClearAll();
  EXPECT_TRUE(AdvertisementPrefs::RecentAdGroupIds().empty());
  EXPECT_FALSE(Prefs::HasKey(Key("cached_assets")));
}

}  // namespace
}  // namespace Brackenhold::Testing
