// The pictures that ship, as the build made them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/json_tree.h"
#include "engine/render/data_texture.h"
#include "engine/storage/files.h"
#include "mosaic/pattern_table.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using ShippedPicturesTest = EngineTest;

// Checks the built data as a whole: the pattern table, the term file and both masks of a picture
// have to agree with each other, so a change to one without the others fails here.
TEST_F(ShippedPicturesTest, EightOrMorePicturesGrowFromAboutThirtyRegionsToAboutThreeHundredEachNamedInBothLanguages) {
  const auto table = FromJsonText<MosaicArt::PatternTable>(Files::Read(Files::Shipped("mosaic/patterns.json")));
  const Json names = *Json::TryParse(Files::Read(Files::Shipped("terms/mosaic_pictures.json")));
  ASSERT_GE(table.patterns.size(), 8u);
  EXPECT_THAT(table.patterns.front().regions.size(), testing::AllOf(testing::Ge(25u), testing::Le(45u)));
  EXPECT_THAT(table.patterns.back().regions.size(), testing::AllOf(testing::Ge(250u), testing::Le(350u)));
  // Starting from 0 means that the first picture needs at least one region. The comparison is
  // strict, so two neighbours with equal counts fail too.
  std::size_t previous = 0;
  for (std::size_t i = 0; i < table.patterns.size(); ++i) {
    const MosaicArt::TablePattern& pattern = table.patterns[i];
    // Numbers count from 1 in the order of the table, so moving a picture means renumbering.
    EXPECT_EQ(pattern.collectionNumber, static_cast<int>(i) + 1) << pattern.patternId;
    EXPECT_GT(pattern.regions.size(), previous) << pattern.patternId << " has no more regions than the one before";
    previous = pattern.regions.size();
    EXPECT_TRUE(names.Has(pattern.displayName) && names[pattern.displayName].Has("fa")) << pattern.displayName;
    std::set<std::string> families;
    for (const MosaicArt::TableRegion& region : pattern.regions) families.insert(region.family);
    EXPECT_GE(families.size(), 4u) << pattern.patternId << " needs shards of several colours";

    // The card's mask is checked as well, because a thin region can survive in the full mask and
    // lose its last texel when shrunk.
    for (const std::string& file : {pattern.mask, pattern.cardMask}) {
      const SharedTexture mask = DataTexture::Load(file);
      ASSERT_NE(mask, nullptr) << file;
      const Image rows = mask->Paint();
      std::set<int> painted;
      for (int y = 0; y < rows.Size().y; ++y) {
        for (int x = 0; x < rows.Size().x; ++x) {
          const Pixel texel = rows.At(x, y);
          EXPECT_EQ(texel.a, 255) << file;
          // Red is the low byte and green the high one: 44 and 1 give 300.
          painted.insert(texel.r + 256 * texel.g);
        }
      }
      // 0 is the grout, which belongs to no region and would make the count one too high.
      painted.erase(0);
      EXPECT_EQ(painted.size(), pattern.regions.size()) << file << ": every region, and nothing else, has texels";
    }
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
