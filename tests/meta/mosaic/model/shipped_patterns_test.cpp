#include "meta/mosaic/model/shipped_patterns.h"

#include <gmock/gmock.h>

#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using testing::IsEmpty;

SharedTexture NoTexture(std::string_view, Sampling) { return nullptr; }

TEST(ShippedPatternsReadTest, ARegionMustBelongToAShardFamily) {
  const Json table = Json::Parse(
      R"({"patterns":[{"patternId":"p","displayName":"Mosaic/Pattern/P","collectionNumber":1,"artwork":"a",)"
      R"("mask":"m","cardArtwork":"ca","cardMask":"cm","regions":[{"regionId":"r001","position":1,"family":"warm",)"
      R"("regionMaskId":1,"shape":"Star","normalizedCenter":[0.25,0.75],"normalizedSize":[0.1,0.2],"rotation":0}]}]})");
  const std::vector<ShippedPattern> read = ShippedPatterns::Read(table, &NoTexture);
  ASSERT_EQ(read.size(), 1u);
  const TilePatternRegionDefinition& region = *read[0].pattern.Regions()[0];
  EXPECT_EQ(region.RequiredShard()->ResourceType(), Game::ResourceType::MosaicWarmShard);
  EXPECT_EQ(region.Shape(), TileRegionShape::Star);
  EXPECT_EQ(region.NormalizedCenter(), Vec2(0.25f, 0.75f));
  EXPECT_EQ(read[0].pattern.CollectionNumber(), 1);

  Json purple = table;
  std::string text = purple.Dump();
  text.replace(text.find("\"warm\""), 6, "\"purple\"");
  EXPECT_THROW(ShippedPatterns::Read(Json::Parse(text), &NoTexture), std::runtime_error);
}

class ShippedCatalogTest : public EngineTest {};

TEST_F(ShippedCatalogTest, EveryShippedPictureCanBeRestoredAndStandsAtItsNumber) {
  const auto entries = patternCatalog->AllPatterns();
  ASSERT_GE(entries.size(), 8u);
  EXPECT_TRUE(entries[0].unlockedByDefault);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TilePatternSO& pattern = *entries[i].pattern;
    EXPECT_THAT(pattern.Validate(), IsEmpty()) << pattern.PatternId();
    EXPECT_EQ(pattern.CollectionNumber(), static_cast<int>(i) + 1) << pattern.PatternId();
    if (i > 0) EXPECT_TRUE(entries[i].IsLevelReward() || entries[i].CanBePurchasedWithCoins()) << pattern.PatternId();
    for (const TilePatternSO::Region& region : pattern.Regions()) {
      EXPECT_TRUE(region->RequiredShard()->UsesResourceManager()) << region->RegionId();
    }
    const ShippedPattern* shipped = ShippedPatterns::Find(pattern.PatternId());
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->cardArtwork && shipped->cardMask);
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
