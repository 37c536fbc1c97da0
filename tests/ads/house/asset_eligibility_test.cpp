/*
 * Checks which ads of a group may serve a format, in what order they come, and how an asset's type
 * and cache key are found. Ads are built with just an id and a format, and the results are
 * compared by id, so order counts as well as membership.
 */
#include "ads/house/cache/asset_eligibility.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AssetEligibilityTest = EngineTest;

Ad AdOf(const char* id, std::optional<std::string> format) { return {.id = id, .format = std::move(format)}; }

std::vector<std::string> Ids(const std::vector<Ad>& ads) {
  std::vector<std::string> ids;
  for (const Ad& ad : ads) ids.push_back(ad.id.value_or(""));
  return ids;
}

TEST_F(AssetEligibilityTest, AnAdServesTheFormatItNamesInAnyCaseOrEveryFormatWhenItNamesNone) {
  // "Interstitial" matches in any case, an absent or empty format serves all three formats asked
  // for, "fullscreen" names no format and serves only none of them, and "2" is read as the number
  // of rewarded.
  const AdGroup group{.image_ads = std::vector{AdOf("cap", "Interstitial"), AdOf("none", std::nullopt),
                                               AdOf("empty", ""), AdOf("odd", "fullscreen"), AdOf("num", "2")}};
  EXPECT_EQ(Ids(AssetCache::GetEligibleAdsForFormat(group, AdFormat::interstitial)),
            (std::vector<std::string>{"cap", "none", "empty"}));
  EXPECT_EQ(Ids(AssetCache::GetEligibleAdsForFormat(group, AdFormat::rewarded)),
            (std::vector<std::string>{"none", "empty", "num"}));
  EXPECT_EQ(Ids(AssetCache::GetEligibleAdsForFormat(group, AdFormat::native)),
            (std::vector<std::string>{"none", "empty"}));
}

TEST_F(AssetEligibilityTest, VideosComeBeforeImagesAndNativeAdsServeOnlyTheNativeFormat) {
  const AdGroup group{.image_ads = std::vector{AdOf("image", "native")},
                      .video_ads = std::vector{AdOf("video", std::nullopt)},
                      .native_ads = std::vector{AdOf("n1", "banner"), AdOf("n2", std::nullopt)}};
  // The ad n1 names banner and still serves native: for ads in the native list the format they
  // name is not what decides.
  EXPECT_EQ(Ids(AssetCache::GetEligibleAdsForFormat(group, AdFormat::native)),
            (std::vector<std::string>{"video", "image", "n1", "n2"}));
  const AdGroup nativeOnly{.native_ads = std::vector{AdOf("n", std::nullopt)}};
  EXPECT_TRUE(AssetCache::HasAdsForFormat(nativeOnly, AdFormat::native));
  EXPECT_FALSE(AssetCache::HasAdsForFormat(nativeOnly, AdFormat::banner));
  EXPECT_FALSE(AssetCache::HasAdsForFormat(AdGroup{}, AdFormat::banner));
}

TEST_F(AssetEligibilityTest, AnAssetsTypeIsDeclaredOrTakenFromItsAddress) {
  // A known declared type wins, by name in any case or by number. Otherwise the address decides,
  // by how it ends: .MOV makes a video, while a query after .mp4, or .mp4 in the host name, leaves
  // an image. Nothing at all is an image too.
  const std::pair<Asset, AssetType> cases[] = {
      {{.asset_type = "VIDEO"}, AssetType::video},
      {{.asset_type = "clip", .url = "https://x/a.MOV"}, AssetType::video},
      {{.url = "https://x/a.mp4?x=1"}, AssetType::image},
      {{.url = "https://x.mp4/clip"}, AssetType::image},
      {{.asset_type = "6"}, AssetType::native_icon},
      {{}, AssetType::image},
  };
  for (const auto& [asset, type] : cases)
    EXPECT_EQ(AssetCache::DetermineAssetType(asset), type) << asset.url.value_or("");
  EXPECT_EQ(AssetCache::GenerateCacheKey(AdFormat::native, AssetType::native_icon, "a1"), "native_native_icon_a1");
  // A missing id becomes "default" in the key.
  EXPECT_EQ(AssetCache::GenerateCacheKey(AdFormat::native, AssetType::native_icon, std::nullopt),
            "native_native_icon_default");
}

}  // namespace
}  // namespace Brackenhold::Testing
