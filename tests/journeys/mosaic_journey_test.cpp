// The mosaic as a player meets it: it opens with level 3 and its tab's lock breaks, the collection lists the
// pictures with their numbers, levels and prices, a level's picture is owned at the next start, and a picture for
// sale costs its price once.
#include "drive/commands.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_variable.h"
#include "journeys/economy_journey_test.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

class MosaicJourneyTest : public EconomyJourneyTest {
 protected:
  void OpenTheCollection() {
    player->Wait(1);
    player->Tap("MosaicTab");
    player->Wait(1);
  }

  static int Owned(std::string_view patternId) {
    int count = 0;
    // Kept here: a loop over a part of the temporary record would read it after its end.
    const Json collection = StoredRecord("MosaicRestoration.Collection");
    for (const Json& id : collection["ownedPatternIds"].Items()) count += id.AsString() == patternId ? 1 : 0;
    return count;
  }
};

TEST_F(MosaicJourneyTest, WinningLevelTwoOpensTheMosaicAndItsCollectionListsEveryPicture) {
  // The locked tab stands under its shade, which goes once the lock has fallen off.
  const auto lockStands = [] {
    const Node* shade = Scenes::Everything().FindDescendant("MosaicTab")->FindDescendant("Shade");
    return shade && shade->IsActiveInHierarchy();
  };
  AtJourneyLevel(2);
  OpenJourney();
  player->Type(Text::ToUtf8(Answer()));
  player->Tap("SubmitButton");
  player->Wait(1.5);
  EXPECT_TRUE(Shows("Mosaics are open!"));
  player->Until("JourneyWinView", 6);
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->Wait(0.5);
  EXPECT_TRUE(lockStands());
  player->Wait(3);
  EXPECT_FALSE(lockStands());

  OpenTheCollection();
  EXPECT_TRUE(Shows("Mosaic 1"));
  EXPECT_TRUE(Shows("0.0%"));
  EXPECT_TRUE(Shows("Not started yet"));
  EXPECT_TRUE(Shows("Level 3"));
  EXPECT_TRUE(Shows("400 coins"));
}

TEST_F(MosaicJourneyTest, AReachedLevelOwnsItsPictureAtTheNextStartOnce) {
  AtJourneyLevel(5);
  Prefs::SetString("Player_Progress", R"({"level":3,"currentXP":0,"totalXP":300})");
  OpenMenu();
  // The levels passed before the mosaic opened are made up for in shards first.
  player->Until("UnlockMosaicRewardView");
  player->TapWhenReady("ClaimButton");
  EXPECT_EQ(Owned("medallion"), 1);
  player->device.Restart();
  OpenMenu();
  EXPECT_EQ(Owned("medallion"), 1);
  OpenTheCollection();
  EXPECT_TRUE(Shows("Mosaic 2"));
  EXPECT_FALSE(Shows("Level 3"));
}

TEST_F(MosaicJourneyTest, APictureForSaleCostsItsPriceOnceHoweverFastItIsTapped) {
  AtJourneyLevel(5);
  SetBalance("Coin", 1000);
  OpenMenu();
  OpenTheCollection();
  player->Tap("MosaicCard_pomegranate");
  player->Tap("MosaicCard_pomegranate");
  player->Wait(0.5);
  EXPECT_EQ(StoredBalance("Coin"), 600);
  EXPECT_EQ(Owned("pomegranate"), 1);
}

TEST_F(MosaicJourneyTest, WithTooFewCoinsThePictureStaysForSale) {
  AtJourneyLevel(5);
  SetBalance("Coin", 100);
  OpenMenu();
  OpenTheCollection();
  player->Tap("MosaicCard_pomegranate");
  player->Until("NoCoinView", 3);
  EXPECT_EQ(StoredBalance("Coin"), 100);
  EXPECT_EQ(Owned("pomegranate"), 0);
}

TEST_F(MosaicJourneyTest, TheTabIsMarkedWhileAShardInStockCanRestoreARegion) {
  AtJourneyLevel(5);
  SetBalance("MosaicResource.MosaicWarmShard", 3);
  OpenMenu();
  player->Wait(1);
  EXPECT_THAT(OnScreen::Texts(), Contains("!"));
}

// Five shards of a colour that the first picture needs five times or more: held, its button lays all five, the count
// reads 0 and another press says so; the five regions are stored in the compact form and stand after a restart.
TEST_F(MosaicJourneyTest, HoldingAShardButtonLaysEveryShardOfItsColourAndTheRegionsStayRestored) {
  AtJourneyLevel(5);
  OpenMenu();
  // The pictures are the running game's: read once it runs, and kept by value across the restarts.
  const Meta::Mosaic::TilePatternSO& lantern = *Meta::Mosaic::patternCatalog->AllPatterns().front().pattern;
  const std::string patternId = lantern.PatternId();
  std::map<std::string, std::vector<std::string>> regionsOf;
  std::map<std::string, std::string> balanceOf;
  for (const auto& region : lantern.Regions()) {
    if (!region || !region->RequiredShard()) continue;
    const Meta::Mosaic::TileShardSO& needed = *region->RequiredShard();
    regionsOf[needed.ShardId()].push_back(region->RegionId());
    balanceOf[needed.ShardId()] = Game::VariableOf(needed.ResourceType()).SaveID();
  }
  const auto colour = std::ranges::find_if(regionsOf, [](const auto& entry) { return entry.second.size() >= 5; });
  ASSERT_NE(colour, regionsOf.end()) << "the first picture needs some colour five times";
  const std::string shardId = colour->first;
  const std::vector<std::string> regions = colour->second;
  const std::string balance = balanceOf[shardId];
  Prefs::SetString(balance, R"({"currentValue":5})");
  player->device.Restart();
  OpenMenu();
  OpenTheCollection();
  player->Tap("MosaicCard_lantern");
  player->Until("MosaicFillPanel", 3);
  player->Wait(1);
  const std::string button = "ShardButton_" + shardId;
  player->Hold(button, 1);
  player->Wait(2);
  EXPECT_EQ(StoredBalance(balance), 0);
  player->Tap(button);
  player->Wait(0.3);
  EXPECT_TRUE(Shows("No shards of this colour left"));

  player->device.Restart();
  OpenMenu();
  const std::string stored = Prefs::GetString("MosaicRestoration.Progress.v1");
  EXPECT_TRUE(stored.starts_with(R"({"v":2)")) << stored;
  const auto read = Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(stored);
  ASSERT_TRUE(read);
  const Meta::Mosaic::MosaicPatternProgressRecord* record = read->progress.Find(patternId);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->completedRegionIds.size(), 5U);
  for (const std::string& id : record->completedRegionIds) EXPECT_THAT(regions, Contains(id));
}

}  // namespace
}  // namespace Brackenhold::Testing
