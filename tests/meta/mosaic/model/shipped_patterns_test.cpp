#include "meta/mosaic/model/shipped_patterns.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/core/workers.h"
#include "engine/storage/files.h"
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

// The catalogue makes its entries at the first question asked of it, once; the game's reads its pictures from the
// table that a worker read ahead, and a first question racing that worker gets every picture all the same.
TEST_F(ShippedCatalogTest, TheCatalogueIsMadeAtItsFirstQuestionFromATableReadAhead) {
  int made = 0;
  const TilePatternSO pattern;
  const MosaicPatternCatalogSO catalog([&] {
    ++made;
    return MosaicPatternCatalogSO::Entries{{.pattern = &pattern, .unlockedByDefault = true}};
  });
  EXPECT_EQ(made, 0);
  EXPECT_EQ(catalog.GetUnlockedPatterns(nullptr).size(), 1u);
  EXPECT_EQ(catalog.AllPatterns().size(), 1u);
  EXPECT_EQ(made, 1);

  const std::vector<ShippedPattern> plain =
      ShippedPatterns::Read(Json::Parse(Files::Read(Files::Shipped("mosaic/patterns.json"))), &NoTexture);
  ASSERT_GE(plain.size(), 8u);
  Workers::UseThreads(true);
  ShippedPatterns::ReadAhead().Forget();
  const auto entries = patternCatalog->AllPatterns();
  ASSERT_EQ(entries.size(), plain.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].PatternId(), plain[i].pattern.PatternId());
    EXPECT_EQ(entries[i].pattern->Regions().size(), plain[i].pattern.Regions().size());
  }
}

// A game that quits while its start reads the pictures ahead ends cleanly: the worker is handed the shipped folder,
// which the ending process lets go. Three processes of their own, as the quitting and the reading race.
TEST(ShippedPatternsReadTest, AProcessThatQuitsWhileThePicturesAreReadAheadEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int run = 0; run < 3; ++run) {
    EXPECT_EXIT(
        {
          (void)Files::Shipped();  // as the start's fonts are read ahead first
          Workers::UseThreads(true);
          ShippedPatterns::ReadAhead().Forget();
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
