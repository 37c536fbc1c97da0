/*
 * Checks that a cache entry is stored together with values worked out from its file, reads back
 * equal, and follows its file when that is deleted.
 */
#include "ads/house/cache/asset_cache_entry.h"

#include <filesystem>

#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;

using AssetCacheEntryTest = EngineTest;

TEST_F(AssetCacheEntryTest, TheStoredFormCarriesTheDerivedValuesAndReadsBackEqual) {
  const auto path = Files::DataFolder() / "image_a1.png";
  // Five bytes, which the stored form must report as a `FileSize` of 5.
  Files::Write(path, "12345");
  const AssetCacheEntry entry{.Id = "a1",
                              .AssetType = AssetType::native_icon,
                              .AdFormat = AdFormat::native,
                              .LocalPath = path.string(),
                              .Width = 512,
                              .CachedAt = DateTime::FromUnixSeconds(1767000000) + TimeSpan::FromMilliseconds(250),
                              .MainHeaderText = "Lurbin"};
  const std::string stored = ToJsonText(std::vector{entry});
  // Both enums are stored as numbers, so renumbering them would change the meaning of lists
  // already stored.
  EXPECT_NE(stored.find(R"("AssetType":6,"AdFormat":3,)"), std::string::npos) << stored;
  // The 250 milliseconds are written as .25, without the trailing zero.
  EXPECT_NE(stored.find(R"("CachedAt":"2025-12-29T09:20:00.25Z")"), std::string::npos) << stored;
  EXPECT_NE(stored.find(R"("FileSize":5,"IsValid":true,"DisplayName":"native_native_icon_a1"})"), std::string::npos)
      << stored;
  EXPECT_EQ(FromJsonText<std::vector<AssetCacheEntry>>(stored), std::vector{entry});

  Files::Remove(path);
  // The same entry object now reports itself invalid and empty, so both values are looked up on
  // disk when asked for, not kept.
  EXPECT_FALSE(entry.IsValid());
  EXPECT_EQ(entry.FileSize(), 0);
  EXPECT_EQ(entry.ToString(), "AssetCacheEntry [UUID: a1, Type: native_icon, Format: native, Valid: False]");
  const AssetCacheEntry unnamed{.AssetType = AssetType::native_icon, .AdFormat = AdFormat::native};
  // A missing id leaves the name ending in an underscore.
  EXPECT_EQ(unnamed.DisplayName(), "native_native_icon_");
}

}  // namespace
}  // namespace Brackenhold::Testing
