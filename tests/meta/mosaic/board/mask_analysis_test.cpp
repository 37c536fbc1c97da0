/*
 * Checks how a mask picture becomes regions. MaskOf draws small masks from text; the resolver's
 * TryCreateCache decodes and groups their pixels by id, and the later steps, TryExtractShape and
 * TryBuildCachedArtworkPixels, work from that cache and from the shape cut out of it. The last two
 * tests go through the reader instead: Read starts the work, RunFrames lets it finish, and IfRead
 * hands back the result while that pair is the last one asked about.
 */
#include <gtest/gtest.h>

#include "engine/render/data_texture.h"
#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"
#include "meta/mosaic/board/masks/mosaic_region_target_resolver.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
namespace Resolver = MosaicRegionTargetResolver;
namespace Reader = MosaicPatternPictureReader;

/// Rows from the bottom up, one id per character: '.' is no region, a digit or a letter its id.
Image MaskOf(std::initializer_list<std::string_view> rowsFromBottom) {
  // The first row sets the width, so the list must not be empty and no row may be shorter than the
  // first.
  const int height = static_cast<int>(rowsFromBottom.size());
  const int width = static_cast<int>(rowsFromBottom.begin()->size());
  Image mask({width, height});
  int y = 0;
  for (std::string_view row : rowsFromBottom) {
    for (int x = 0; x < width; ++x) {
      const char c = row[x];
      const int id = c == '.' ? 0 : (c >= 'a' ? 10 + c - 'a' : c - '0');
      // Blue is 7 in every pixel, also where the id is 0, so a decoder that took blue into account
      // would get these ids wrong.
      mask.At(x, y) = {static_cast<std::uint8_t>(id % 256), static_cast<std::uint8_t>(id / 256), 7, 255};
    }
    ++y;
  }
  return mask;
}

TEST(MaskAnalysisTest, DecodesIdsFromRedAndGreenOnly) {
  EXPECT_EQ(Resolver::DecodeMaskId({44, 1, 200, 0}), 300);
  EXPECT_EQ(Resolver::DecodeMaskId({0, 0, 255, 255}), 0);
}

TEST(MaskAnalysisTest, ARegionHasItsPixelsBoundsAndANearestPixelToItsCentroid) {
  std::optional<MosaicRegionMaskCache> cache;
  ASSERT_TRUE(Resolver::TryCreateCache(MaskOf({"11.", "11.", "..2"}), cache));
  EXPECT_EQ(cache->RegionCount(), 2);
  const auto* square = cache->TryGetAnalysis(1);
  ASSERT_NE(square, nullptr);
  // Pixel indices run along the rows from the bottom, y × 3 + x, so (0, 1) is index 3 and (1, 1)
  // is index 4.
  EXPECT_EQ(square->PixelIndices, (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(square->MaximumX, 1);
  EXPECT_EQ(square->MaximumY, 1);
  // All four are as near the centre: the lowest row, then the lowest column, wins.
  EXPECT_EQ(square->InteriorIndex, 0);

  const auto* dot = cache->TryGetAnalysis(2);
  ASSERT_NE(dot, nullptr);
  std::optional<MosaicRegionMaskShape> shape;
  ASSERT_TRUE(Resolver::TryExtractShape(&*cache, 2, shape));
  EXPECT_EQ(shape->Width, 1);
  EXPECT_EQ(shape->Height, 1);
  EXPECT_EQ(shape->Pivot, Vec2(0.5f));
  // The only pixel is (2, 2), whose centre lies at 2.5 of 3 texels each way: this point is
  // relative to the whole mask, while the pivot is relative to the shape's own box.
  EXPECT_EQ(shape->NormalizedInteriorPoint, Vec2(2.5f / 3, 2.5f / 3));
}

TEST(MaskAnalysisTest, ARingIsAimedAtOnItsOwnPixels) {
  std::optional<MosaicRegionMaskCache> cache;
  ASSERT_TRUE(Resolver::TryCreateCache(MaskOf({"111", "1.1", "111"}), cache));
  const auto* ring = cache->TryGetAnalysis(1);
  EXPECT_NE(ring->InteriorIndex, 4);
  // The centroid falls in the hole, at (1, 1). Pixels 1, 3, 5 and 7 are each one step from it, and
  // the tie goes to the lowest row.
  EXPECT_EQ(ring->InteriorIndex, 1);

  std::optional<MosaicRegionMaskShape> shape;
  ASSERT_TRUE(Resolver::TryExtractShape(&*cache, 1, shape));
  EXPECT_EQ(shape->Pixels[4], Pixel{}) << "the hole stays transparent";
  EXPECT_EQ(shape->Pixels[1], (Pixel{255, 255, 255, 255}));
  EXPECT_EQ(shape->NormalizedBoundsMax, Vec2(1));
}

TEST(MaskAnalysisTest, AMaskWithoutRegionsGivesAnEmptyCacheAndNoAnswers) {
  std::optional<MosaicRegionMaskCache> cache;
  EXPECT_FALSE(Resolver::TryCreateCache(MaskOf({"..", ".."}), cache));
  // A picture without regions still leaves a cache, one that holds none; the empty Image below
  // leaves no cache and also clears the one already held.
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->RegionCount(), 0);
  Vec2 point(7);
  EXPECT_FALSE(Resolver::TryGetNormalizedInteriorPoint(&*cache, 1, point));
  EXPECT_EQ(point, Vec2(0));
  EXPECT_FALSE(Resolver::TryCreateCache(Image(), cache));
  EXPECT_FALSE(cache);
}

TEST(MaskAnalysisTest, OnlyIdsPresentAreAnalysed) {
  Image mask = MaskOf({"12.", "..."});
  // 900 is 3 × 256 + 132, so red holds 132 and green 3; it replaces a '.' and brings the ids to 1,
  // 2 and 900.
  mask.At(2, 1) = {900 % 256, 900 / 256, 0, 255};
  std::optional<MosaicRegionMaskCache> cache;
  ASSERT_TRUE(Resolver::TryCreateCache(mask, cache));
  EXPECT_EQ(cache->RegionCount(), 3);
  EXPECT_NE(cache->TryGetAnalysis(900), nullptr);
  EXPECT_EQ(cache->TryGetAnalysis(3), nullptr);
  Vec2 point;
  EXPECT_FALSE(Resolver::TryGetNormalizedInteriorPoint(&*cache, 0, point));
}

TEST(MaskAnalysisTest, EachSilhouettePixelTakesTheArtworkPixelUnderItsCentre) {
  // A mask a quarter of the artwork's size: mask pixel (x, y) samples artwork pixel (4x + 2, 4y + 2).
  Image mask({4, 4});
  mask.At(3, 1) = {1, 0, 0, 255};
  Image artwork({16, 16});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      artwork.At(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255};
  std::optional<MosaicRegionMaskCache> cache;
  ASSERT_TRUE(Resolver::TryCreateCache(mask, cache));
  std::optional<MosaicRegionMaskShape> shape;
  ASSERT_TRUE(Resolver::TryExtractShape(&*cache, 1, shape));
  std::vector<Pixel> filled;
  ASSERT_TRUE(Resolver::TryBuildCachedArtworkPixels(std::span(artwork.Data(), 256), 16, 16, 4, 4, &*shape, filled));
  // (3, 1) samples (4 × 3 + 2, 4 × 1 + 2) = (14, 6), and the artwork stores its coordinates in red
  // and green, so the colour names the pixel taken.
  EXPECT_EQ(filled, (std::vector<Pixel>{{14, 6, 9, 255}}));

  EXPECT_FALSE(Resolver::TryBuildCachedArtworkPixels(std::span(artwork.Data(), 10), 16, 16, 4, 4, &*shape, filled));
  EXPECT_EQ(filled, shape->Pixels) << "a failed fill leaves the white silhouette";
}

class MaskAnalysisRunTest : public EngineTest {};

TEST_F(MaskAnalysisRunTest, APairIsReadOnceWhileItIsTheLastAskedAboutAndNotInTheFrameThatAsks) {
  int reads = 0;
  const auto mask = std::make_shared<const Texture>(PixelSize(3, 1), Sampling::Nearest, [&reads] {
    ++reads;
    return MaskOf({"1.2"});
  });
  const SharedTexture artwork = DataTexture::FromRows(Image({3, 1}, {9, 8, 7, 255}), Sampling::Smooth);
  const auto reading = Reader::Read(mask, artwork);
  EXPECT_EQ(reads, 0) << "read on a worker, never in the frame that asks";
  EXPECT_EQ(Reader::IfRead(mask, artwork), nullptr);
  RunFrames(1);
  const SharedPatternPictures first = Reader::IfRead(mask, artwork);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->analysis->RegionCount(), 2);
  EXPECT_EQ(first->artworkPixels->At(2, 0), (Pixel{9, 8, 7, 255}));
  EXPECT_NE(first->mask, mask) << "the material draws what was decoded";
  EXPECT_EQ(first->mask->Paint(), MaskOf({"1.2"}));
  EXPECT_TRUE(Reader::Read(mask, artwork).IsDone());
  EXPECT_EQ(Reader::IfRead(mask, artwork), first);
  EXPECT_EQ(reads, 1);

  const auto other = Reader::Read(DataTexture::FromRows(MaskOf({"3"})), artwork);
  // The first pair is forgotten as soon as another is asked about, before that one has been read:
  // no frame has run since.
  EXPECT_EQ(Reader::IfRead(mask, artwork), nullptr) << "another mask took its place";
  RunFrames(1);
  const auto again = Reader::Read(mask, artwork);
  RunFrames(1);
  EXPECT_NE(Reader::IfRead(mask, artwork), first);
  EXPECT_EQ(reads, 2);
}

TEST_F(MaskAnalysisRunTest, AMaskThatCannotBeReadLeavesThePatternsOwnPicturesAndIsReadAgainWhenAskedAgain) {
  int reads = 0;
  const auto unreadable = std::make_shared<const Texture>(PixelSize(1, 1), Sampling::Nearest, [&reads]() -> Image {
    ++reads;
    throw std::runtime_error("not on the CPU");
  });
  const auto reading = Reader::Read(unreadable, nullptr);
  RunFrames(1);
  // The failure does not reach the caller: the read succeeds with no analysis and the mask it was
  // given. It is not kept, though, so IfRead finds nothing and the next Read tries again.
  ASSERT_TRUE(reading.Succeeded());
  EXPECT_EQ(reading.Result()->analysis, nullptr);
  EXPECT_EQ(reading.Result()->mask, unreadable);
  EXPECT_EQ(Reader::IfRead(unreadable, nullptr), nullptr);
  const auto again = Reader::Read(unreadable, nullptr);
  RunFrames(1);
  EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace Brackenhold::Testing
