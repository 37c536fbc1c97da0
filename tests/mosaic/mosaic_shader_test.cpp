// The board's material and the shine, as the game draws them.
#include "engine/render/data_texture.h"
#include "engine/render/render_test.h"
#include "engine/ui/shape.h"

namespace Brackenhold::Testing {
namespace {

// 400 by 100 pixels for a mask of 40 by 10 texels, so a texel covers 10 pixels and a band 100. The
// band centres that Band reads are at x 150, 250, 350 and 450.
constexpr Rect kBoard{{100, 100}, {500, 200}};
constexpr Color kEmptyTint{0.09f, 0.13f, 0.2f, 1};
constexpr Color kSeparator{0.04f, 0.07f, 0.13f, 1};

/// Four bands across, each ten texels wide: grout, then regions 1, 2 and 300.
SharedTexture BandsMask() {
  Image mask({40, 10});
  // 300 does not fit in one byte: it is stored as 44 in red and 1 in green, since 44 + 256 = 300.
  // A shader that read red alone would take it for region 44.
  constexpr int kIds[] = {0, 1, 2, 300};
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 40; ++x)
      mask.At(x, y) = {static_cast<std::uint8_t>(kIds[x / 10] & 0xFF), static_cast<std::uint8_t>(kIds[x / 10] >> 8), 0,
                       255};
  }
  return DataTexture::FromRows(std::move(mask));
}

SharedTexture Artwork(Pixel color) { return DataTexture::FromRows(Image({1, 1}, color), Sampling::Smooth); }

/// Region 1 restored in red, region 2 waiting for green, region 300 waiting for blue and `revealOf2` for region 2.
SharedTexture States(float revealOf2) {
  // The column is the region's id, so 301 columns are needed for id 300 to have one.
  Image row({301, 1});
  row.At(1, 0) = {255, 0, 0, 255};
  // The colour is that of the shard, and alpha tells how far the reveal has come: 0 is empty, 255
  // restored, and 0.3 becomes 76 after the cast drops the fraction.
  row.At(2, 0) = Pixel{0, 255, 0, static_cast<std::uint8_t>(revealOf2 * 255)};
  row.At(300, 0) = {0, 0, 255, 0};
  return DataTexture::FromRows(std::move(row));
}

class MosaicShaderTest : public RenderTest {
 protected:
  Material Board(float revealOf2, float availableOf300, float completion) {
    Image availability({301, 1});
    // Same layout as the state row, one column per id; here region 300 alone is given a value.
    availability.At(300, 0) = Pixel::From(Color::White() * availableOf300);
    // Everything the tests do not vary is pinned. The pulse time stands still at 0.7, so two
    // renders differ by the arguments alone, and the selected id -1 matches no region of the mask.
    std::optional<Material> material = Material::Find("Brackenhold/Mosaic/RegionRevealUI",
                                                      {{"_PatternTex", Artwork({200, 200, 200, 255})},
                                                       {"_RegionMaskTex", BandsMask()},
                                                       {"_RegionStateTex", States(revealOf2)},
                                                       {"_RegionAvailabilityTex", DataTexture::FromRows(availability)},
                                                       {"_StateTextureSize", 301.0f},
                                                       {"_SelectedRegionId", -1.0f},
                                                       {"_PulseTime", 0.7f},
                                                       {"_CompletionPulse", completion},
                                                       {"_EmptyTint", kEmptyTint},
                                                       {"_EmptyBackgroundTex", SharedTexture()},
                                                       {"_EmptyBackgroundTiling", 4.0f},
                                                       {"_UseEmptyBackground", 0.0f},
                                                       {"_SeparatorColor", kSeparator},
                                                       {"_EdgeCleanupRadius", 8.0f},
                                                       {"_EdgeCleanupThreshold", 0.14f},
                                                       {"_EdgeCleanupStrength", 1.0f}});
    EXPECT_TRUE(material.has_value());
    return *material;
  }

  /// The middle of a band.
  Pixel Band(int index) const { return At(150 + 100 * index, 150); }
  // The sum of three channels, from 0 to 765, so limits on it are three times a limit per channel.
  static int Brightness(Pixel pixel) { return pixel.r + pixel.g + pixel.b; }
};

TEST_F(MosaicShaderTest, GroutIsCleanAndDarkAndEmptySocketsAreDimUntilTheirShardCanRestoreThem) {
  Shape& board = NodeAt(kBoard).Add<Shape>();
  board.SetMaterial(Board(0, 0, 0));
  Look();
  EXPECT_THAT(Band(0), Looks(kSeparator));
  EXPECT_THAT(Band(1), Looks(Color{0.78f, 0.78f, 0.78f})) << "a restored region shows its artwork";
  // An average of 70 per channel, against about 200 for the restored artwork, which is 0.78 of
  // 255.
  EXPECT_LT(Brightness(Band(2)), 3 * 70) << "an empty socket is dim";
  EXPECT_GT(Band(2).g, Band(2).r) << "and faintly tinted with the colour that restores it";
  const Pixel waiting = Band(3);

  // Between the two renders the availability of region 300 is the one thing that changes, so a
  // stronger blue in its band can come from nothing else.
  board.SetMaterial(Board(0, 1, 0));
  Look();
  EXPECT_GT(Band(3).b, waiting.b + 30) << "a region the chosen shard can restore breathes in its colour";
  EXPECT_THAT(Band(0), Looks(kSeparator));
}

TEST_F(MosaicShaderTest, ARevealWashesTheShardsColourInAndSettlesIntoTheArtworkAndCompletionPulses) {
  Shape& board = NodeAt(kBoard).Add<Shape>();
  // At 0.3 the reveal is under way, and the shard's colour must still clearly outweigh the grey
  // artwork.
  board.SetMaterial(Board(0.3f, 0, 0));
  Look();
  EXPECT_GT(Band(2).g, Band(2).r + 80) << "washed in the shard's green";
  board.SetMaterial(Board(1, 0, 0));
  Look();
  EXPECT_THAT(Band(2), Looks(Color{0.78f, 0.78f, 0.78f})) << "settled into the artwork";

  // Taken with region 2 already restored, so the completion argument is the sole difference from
  // the next render. At rest the band sums to about 600 of 765, which leaves room for the 60 asked
  // for.
  const int resting = Brightness(Band(1));
  board.SetMaterial(Board(1, 0, 1));
  Look();
  EXPECT_GT(Brightness(Band(1)), resting + 60) << "the completion pulse lights the whole picture";
}

// Looked up by name with no properties; a missing shader gives an empty optional, not an
// exception.
TEST_F(MosaicShaderTest, AShaderThatIsNotShippedIsNotFound) {
  EXPECT_FALSE(Material::Find("Brackenhold/Mosaic/Nothing", {}).has_value());
}

}  // namespace
}  // namespace Brackenhold::Testing
