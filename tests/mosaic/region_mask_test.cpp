/*
 * Follows one small drawing through the steps that make a picture's data: regions are partitioned
 * into texels, grout is laid between them, and the mask is turned into bytes, artwork, a smaller
 * card and table entries. The later steps work on the mask after the grout is laid, so the order
 * matters.
 */
#include "mosaic/region_mask.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "mosaic/pattern_table.h"

namespace Brackenhold::Testing {
namespace {

using namespace MosaicArt;

constexpr Pixel kGrout{10, 18, 33, 255};

/// Two tiles side by side, the right one lying over the left one's edge, and a third too thin to fill a texel.
MosaicSource TwoTiles() {
  // The first two tiles overlap from x 20 to 24. The third is 0.2 wide, a fifth of a texel.
  return ParseMosaicSource(R"(<svg width="40" height="20">
    <path id="r001" class="warm" fill="#F08A24" d="M0 0 L24 0 L24 20 L0 20Z"/>
    <path id="r300" class="blue" fill="#17AFC2" d="M20 0 L40 0 L40 20 L20 20Z"/>
    <path id="r003" class="green" fill="#23A566" d="M5 5 L5.2 5 L5.2 15 L5 15Z"/></svg>)");
}

TEST(RegionMaskTest, EachTexelIsOneRegionWithoutBlendingAndGroutStandsBetweenAndAround) {
  const MosaicSource source = TwoTiles();
  const RegionMask partition = PartitionRegions(source);
  EXPECT_EQ(partition.At(19, 10), 1);
  EXPECT_EQ(partition.At(20, 10), 300) << "the later path lies over the earlier one";
  EXPECT_EQ(partition.At(39, 0), 300);

  const RegionMask mask = LayGrout(partition, 2);
  // The tiles meet between texels 19 and 20, and a grout of 2 takes two texels from each side.
  for (int x = 18; x <= 21; ++x) EXPECT_EQ(mask.At(x, 10), 0) << x;
  EXPECT_EQ(mask.At(17, 10), 1);
  EXPECT_EQ(mask.At(22, 10), 300);
  EXPECT_EQ(mask.At(0, 10), 0) << "the picture's edge is grout too";
  EXPECT_EQ(mask.At(10, 10), 1);

  const Image bytes = MaskImage(mask);
  EXPECT_EQ(bytes.At(30, 10), (Pixel{44, 1, 0, 255})) << "red the low byte, green the high one, opaque";
  EXPECT_EQ(bytes.At(19, 10), (Pixel{0, 0, 0, 255}));

  // A region without texels is reported and not dropped in silence, since the player could never
  // restore it.
  EXPECT_THAT(CheckMask(source, mask), testing::ElementsAre("Region r003 paints no texel"));
  RegionMask stray = mask;
  stray.At(10, 10) = 7;
  EXPECT_THAT(CheckMask(source, stray), testing::Contains("The mask holds id 7, which no region declares"));
}

TEST(RegionMaskTest, TheArtworkGlazesEachTileInItsColourAndTheCardKeepsIdsExact) {
  const MosaicSource source = TwoTiles();
  const RegionMask mask = LayGrout(PartitionRegions(source), 2);
  const Image art = PaintArtwork(source, mask, kGrout);
  EXPECT_EQ(art.At(19, 10), kGrout);
  const Pixel inside = art.At(10, 10);
  // The glaze shades a tile, so its colour is matched within 24 steps per channel and not exactly.
  EXPECT_NEAR(inside.r, 0xF0, 24);
  EXPECT_NEAR(inside.g, 0x8A, 24);
  EXPECT_GT(inside.r, inside.b + 100) << "it reads as its own colour";
  EXPECT_GT(art.At(10, 3).r, art.At(10, 16).r) << "lit from above";

  const RegionMask card = Shrink(mask, 4);
  EXPECT_EQ(card.size, PixelSize(10, 5));
  // Card texel 2 covers mask texels 8 to 11, and 2 * 4 + 2 = 10 is within them. Ids must be
  // picked, not averaged: a blend of 1 and 300 would be an id that no region has.
  EXPECT_EQ(card.At(2, 2), mask.At(10, 10));
  for (const int id : card.ids) EXPECT_THAT(id, testing::AnyOf(0, 1, 300));

  const std::vector<TableRegion> table = TableRegions(source, mask);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1].regionMaskId, 300);
  EXPECT_EQ(table[1].color, "#17AFC2");
  // The tile spans x 20 to 40, so its middle is 30 of 40, or 0.75.
  EXPECT_NEAR(table[1].normalizedCenter[0], 30.0f / 40, 0.01f) << "the middle of its bounds, the grout left out";
  EXPECT_NEAR(table[1].normalizedCenter[1], 0.5f, 0.01f);
}

}  // namespace
}  // namespace Brackenhold::Testing
