/*
 * Holds a pattern to the exact problems it reports about its own data, and checks the pieces
 * around it: lookup by position, mask ids read from colours, and the shards' ties to their
 * resources. Most cases build regions with Make, pass them through Problems and compare the whole
 * list of messages. Both the wording and the order of the checks are therefore fixed here, and a
 * change to either must be made in these lists too.
 */
#include <gmock/gmock.h>

#include "meta/mosaic/model/mosaic_test_patterns.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using Game::ResourceType;
using testing::ElementsAre;
using testing::IsEmpty;

class TilePatternTest : public EngineTest {
 protected:
  using Region = TilePatternRegionDefinition;

  // The default centre and size are valid, so a case differs from a sound region just in the
  // arguments it spells out.
  static Region Make(std::string id, int position, const TileShardSO* shard, int maskId, Vec2 center = {0.5f, 0.5f},
                     Vec2 size = {0.1f, 0.1f}) {
    return Region(std::move(id), position, shard, maskId, TileRegionShape::Circle, center, size, 0);
  }

  // The pattern's id, name and artwork are filled in, so their messages don't mix with those of
  // the regions. With withMask false the mask is left out, to see which checks depend on it.
  static std::vector<std::string> Problems(std::vector<TilePatternSO::Region> regions, bool withMask = true) {
    TilePatternSO pattern;
    pattern.Configure("p", "P", AnyTexture(), withMask ? AnyTexture() : nullptr, std::move(regions), {}, {});
    return pattern.Validate();
  }

  const TileShardSO* warm = Shard(ResourceType::MosaicWarmShard);
};

TEST_F(TilePatternTest, AShippedPictureHasNothingToReport) {
  // Two regions may need the same shard; what must differ between them is the id, the position and
  // the mask id.
  EXPECT_THAT(MakePattern("garden", {warm, warm, Shard(ResourceType::MosaicDarkShard)}).Validate(), IsEmpty());
}

TEST_F(TilePatternTest, AnEmptyPatternNamesEveryMissingPart) {
  EXPECT_THAT(TilePatternSO().Validate(),
              ElementsAre("Pattern ID is empty.", "Display name is empty.", "Pattern artwork texture is missing.",
                          "Region ID mask texture is missing.", "Pattern contains no regions."));
}

TEST_F(TilePatternTest, EachRegionIsCheckedAgainstTheOnesBeforeIt) {
  // The first region to use a value keeps it and the later one is reported, so two regions with
  // mask id 7 give one message.
  EXPECT_THAT(Problems({Make("a", 1, warm, 7), Make("b", 2, warm, 7)}), ElementsAre("Region mask ID 7 is duplicated."));
  // With no id to go by, the first message names the region by its list index; later ones still
  // quote the id, which is why the quotes are empty.
  EXPECT_THAT(Problems({Make("", 1, nullptr, 1)}),
              ElementsAre("Region at list index 0 has no region ID.", "Region '' has no required shard color."));
  // A null entry is reported by its index, and the check goes on to the entries after it. The
  // third region then repeats both id and position of the first, and its mask id 0 is refused
  // because 0 stands for no region.
  EXPECT_THAT(Problems({Make("a", 1, warm, 1), std::nullopt, Make("a", 1, warm, 0)}),
              ElementsAre("Region entry 1 is null.", "Region ID 'a' is duplicated.", "Region position 1 is duplicated.",
                          "Region 'a' must use a mask ID greater than zero."));
}

TEST_F(TilePatternTest, CentresLieInThePictureAndSizesAreAboveZero) {
  // The edges belong to the range: a centre at the corner (1, 0) is accepted, while 1.01 is not.
  EXPECT_THAT(Problems({Make("a", 1, warm, 1, {1, 0})}), IsEmpty());
  EXPECT_THAT(Problems({Make("a", 1, warm, 1, {1.01f, 0.5f})}),
              ElementsAre("Region 'a' center must be normalized to 0..1."));
  // One side of zero is enough for the message, even though the width of 0.3 is fine.
  EXPECT_THAT(Problems({Make("a", 1, warm, 1, {0.5f, 0.5f}, {0.3f, 0})}),
              ElementsAre("Region 'a' size must be greater than zero."));
}

TEST_F(TilePatternTest, MaskIdsAboveSixteenBitsAreReportedOnceAfterTheRegions) {
  // The highest id that red and green can hold together: 255 + 255 * 256 = 65535.
  EXPECT_THAT(Problems({Make("a", 1, warm, 65535)}), IsEmpty());
  EXPECT_THAT(
      Problems({Make("a", 1, warm, 65536), Make("b", 1, warm, 65537)}),
      ElementsAre("Region position 1 is duplicated.", "Region mask IDs must be 1..65535 for the sample UI shader."));
  // Without a mask only the missing mask is reported.
  EXPECT_THAT(Problems({Make("a", 1, warm, 65536)}, false), ElementsAre("Region ID mask texture is missing."));
}

TEST_F(TilePatternTest, RegionsAreFoundByTheirFirstPosition) {
  TilePatternSO pattern;
  // Configure takes what Validate would report, here missing textures, a shared position and a
  // region without a shard, so the lookups below must cope with such data.
  pattern.Configure("p", "P", nullptr, nullptr, {Make("first", 4, warm, 1), Make("second", 4, nullptr, 2)}, {}, {});
  ASSERT_NE(pattern.TryGetRegion(4), nullptr);
  EXPECT_EQ(pattern.TryGetRegion(4)->RegionId(), "first");
  EXPECT_EQ(pattern.TryGetRegion(5), nullptr);
  EXPECT_EQ(pattern.MaxRegionMaskId(), 2);
  // A region without a shard answers with Orange as its colour instead of failing.
  EXPECT_EQ(pattern.Regions()[1]->RequiredColor(), TileShardColorType::Orange);
  EXPECT_EQ(pattern.Regions()[0]->RequiredColor(), TileShardColorType::WarmFamily);
}

TEST_F(TilePatternTest, AMaskTexelNamesItsRegionByRedAndGreen) {
  // Red is the low byte and green the high one: 44 + 1 * 256 = 300.
  EXPECT_EQ(RegionMaskId::FromBytes(44, 1), 300);
  EXPECT_EQ(RegionMaskId::FromBytes(0, 0), RegionMaskId::kNone);
  // Red sits in the lowest byte, 0x2C = 44, and green in the next, 0x01; the upper two bytes, 0xEE
  // and 0xFF, must not affect the id.
  EXPECT_EQ(RegionMaskId::FromPacked(0xFFEE012Cu), 300);
  EXPECT_EQ(RegionMaskId::FromFloats(0.5f, 0), 128);  // 127.5 rounds to the even 128.
  // Channels divided by 255 must come back as the whole numbers 44 and 1, so the floats are scaled
  // by 255 and rounded.
  EXPECT_EQ(RegionMaskId::FromFloats(44 / 255.0f, 1 / 255.0f), 300);
}

TEST_F(TilePatternTest, BlankNamesAreFilledFromTheAssetName) {
  TilePatternSO pattern;
  pattern.FillBlanksFrom("Star Medallion");
  // The id is the asset's name in lower case with a hyphen for the space, while the display name
  // keeps it as written.
  EXPECT_EQ(pattern.PatternId(), "star-medallion");
  EXPECT_EQ(pattern.DisplayName(), "Star Medallion");
}

TEST_F(TilePatternTest, TheFiveShardsAreCountedByTheirResources) {
  ASSERT_EQ(MosaicShards::All().size(), 5u);
  for (const TileShardSO& shard : MosaicShards::All()) {
    EXPECT_TRUE(shard.UsesResourceManager()) << shard.ShardId();
    // Addresses are compared, not values: the shard must point at the game's own variable and
    // event, as a copy would never see the stock change.
    EXPECT_EQ(shard.ResourceVariable(), &Game::VariableOf(shard.ResourceType()));
    EXPECT_EQ(shard.ResourceChangedEvent(), &Game::VariableOf(shard.ResourceType()).changed);
    EXPECT_TRUE(shard.Icon());
  }
  // The random shard is a resource type without a tile shard of its own, so asking for it throws.
  EXPECT_THROW(MosaicShards::Of(ResourceType::MosaicRandomShard), std::out_of_range);

  // This is a copy, so clearing it leaves the shared shard as it was for the other tests. Clearing
  // drops the link to the variable but keeps the resource type.
  TileShardSO shard = MosaicShards::Of(ResourceType::MosaicBlueShard);
  shard.ClearResourceConfiguration();
  EXPECT_FALSE(shard.UsesResourceManager());
  EXPECT_EQ(shard.ResourceVariable(), nullptr);
  EXPECT_EQ(shard.ResourceType(), ResourceType::MosaicBlueShard);
}

}  // namespace
}  // namespace Brackenhold::Testing
