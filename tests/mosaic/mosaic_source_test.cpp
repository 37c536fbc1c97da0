/*
 * Feeds small SVG drawings to ParseMosaicSource and checks the regions it reads and the errors it
 * throws. A good drawing is followed on to the pixel box of one region and to the separate
 * document made for it. Faulty drawings must throw a std::runtime_error whose text names the
 * fault, and the region where it has an id.
 */
#include "mosaic/mosaic_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Brackenhold::Testing {
namespace {

using MosaicArt::ParseMosaicSource;

// Wraps the given paths in a titled drawing of 40 by 20, so a case has to spell out no more than
// its paths.
std::string Drawing(std::string_view paths) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
    <title>Two tiles</title>{}</svg>)",
                     paths);
}

TEST(MosaicSourceTest, ReadsEachRegionsIdNumberFamilyColourAndPath) {
  const auto source = ParseMosaicSource(Drawing(R"(<path id="r001" class="warm" fill="#F08A24" d="M0 0 L20 0 L20 20Z"/>
    <path id="r300" class="dark" fill="#14224A" fill-rule="evenodd" d="M20 0 L40 0 L40 20Z"/>)"));
  EXPECT_EQ(source.size, PixelSize(40, 20));
  EXPECT_EQ(source.title, "Two tiles");
  ASSERT_EQ(source.regions.size(), 2u);
  EXPECT_EQ(source.regions[0].number, 1);
  EXPECT_EQ(source.regions[0].family, "warm");
  EXPECT_EQ(source.regions[0].color, (Pixel{0xF0, 0x8A, 0x24, 255}));
  EXPECT_EQ(source.regions[1].number, 300);
  EXPECT_EQ(source.regions[1].fillRule, "evenodd");
  // The path spans x 20 to 40 and y 0 to 20. A margin of one gives 19 to 41 and -1 to 21, and
  // clipping to the drawing leaves 19 to 40 and 0 to 20.
  const MosaicArt::PixelBox bounds = MosaicArt::RegionBounds(source, source.regions[1]);
  EXPECT_EQ(bounds.min, PixelSize(19, 0));
  EXPECT_EQ(bounds.size, PixelSize(21, 20)) << "a texel's margin, within the drawing";
  EXPECT_THAT(MosaicArt::RegionDocument(source.regions[1], bounds),
              testing::AllOf(testing::HasSubstr(R"(viewBox="19 0 21 20")"), testing::HasSubstr("M20 0 L40 0 L40 20Z")));
}

TEST(MosaicSourceTest, RefusesWhatTheGameCouldNotRestoreNamingTheRegion) {
  // The ids mark the limits of the numbering: r01 has too few digits, 0 stands for grout in the
  // masks, and 65536 is one more than two bytes hold. r0001 is well formed but gives the same
  // number as r001.
  const struct {
    std::string_view paths;
    std::string_view fault;
  } kCases[] = {
      {R"(<path id="tile" class="warm" fill="#F08A24" d="M0 0Z"/>)", "Region tile: an id is r and a number"},
      {R"(<path id="r01" class="warm" fill="#F08A24" d="M0 0Z"/>)", "Region r01: an id is r and a number"},
      {R"(<path id="r000" class="warm" fill="#F08A24" d="M0 0Z"/>)", "Region r000: an id"},
      {R"(<path id="r65536" class="warm" fill="#F08A24" d="M0 0Z"/>)", "Region r65536: an id"},
      {R"(<path id="r001" class="purple" fill="#F08A24" d="M0 0Z"/>)", "purple is none of the five families"},
      {R"(<path id="r001" class="warm" fill="orange" d="M0 0Z"/>)", "Region r001: its fill is no colour"},
      {R"(<path id="r001" class="warm" fill="#F08A24"/>)", "Region r001 has no d"},
      {R"(<path class="warm" fill="#F08A24" d="M0 0Z"/>)", "A path has no id"},
      {R"(<path id="r001" class="warm" fill="#F08A24" d="M0 0Z"/><path id="r0001" class="blue" fill="#17AFC2" d="M0 0Z"/>)",
       "Region r0001: its number is taken"},
      {"", "The drawing has no region"},
  };
  for (const auto& [paths, fault] : kCases) {
    try {
      ParseMosaicSource(Drawing(paths));
      // Reached when the parser threw nothing, so a drawing that is wrongly accepted fails the
      // test and the other cases still run.
      ADD_FAILURE() << "took " << paths;
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr(fault)) << paths;
    }
  }
  EXPECT_THROW(ParseMosaicSource("<svg width=\"0\" height=\"5\"></svg>"), std::runtime_error);
  EXPECT_THROW(ParseMosaicSource("no drawing"), std::runtime_error);
}

}  // namespace
}  // namespace Brackenhold::Testing
