// The mosaic as a player meets it: it opens with level 3 and its tab's lock breaks, the collection lists the
// pictures with their numbers, levels and prices, a level's picture is owned at the next start, and a picture for
// sale costs its price once.
#include <filesystem>

#include "ads/ad_manager.h"
#include "drive/commands.h"
#include "engine/core/date_time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "game/resources/resource_variable.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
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

  struct Colour {
    std::string balance;
    std::vector<std::string> regions;
  };

  /// The first picture's colours by shard id: the balance that holds each and the regions it restores. Read once the
  /// game runs, and kept by value across restarts.
  static std::map<std::string, Colour> ColoursOfTheFirstPicture() {
    const Meta::Mosaic::TilePatternSO& lantern = *Meta::Mosaic::patternCatalog->AllPatterns().front().pattern;
    std::map<std::string, Colour> colours;
    for (const auto& region : lantern.Regions()) {
      if (!region || !region->RequiredShard()) continue;
      const Meta::Mosaic::TileShardSO& needed = *region->RequiredShard();
      Colour& colour = colours[needed.ShardId()];
      colour.balance = Game::VariableOf(needed.ResourceType()).SaveID();
      colour.regions.push_back(region->RegionId());
    }
    return colours;
  }

  void OpenTheFirstPicture() {
    OpenMenu();
    OpenTheCollection();
    player->Tap("MosaicCard_lantern");
    player->Until("MosaicFillPanel", 3);
    player->Wait(1);
  }

  std::vector<std::string> DesignEvents() const {
    std::vector<std::string> names;
    for (const Json& entry : Received("gameAnalytics", "event")) names.push_back(entry["name"].ToString());
    return names;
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
  const std::string patternId = Meta::Mosaic::patternCatalog->AllPatterns().front().pattern->PatternId();
  const std::map<std::string, Colour> colours = ColoursOfTheFirstPicture();
  const auto colour = std::ranges::find_if(colours, [](const auto& entry) { return entry.second.regions.size() >= 5; });
  ASSERT_NE(colour, colours.end()) << "the first picture needs some colour five times";
  const std::string shardId = colour->first;
  const std::vector<std::string> regions = colour->second.regions;
  const std::string balance = colour->second.balance;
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

TEST_F(MosaicJourneyTest, RestoringInOrderFinishesThePictureWhichIsCelebratedOnceAndShownFramedAfter) {
  AtJourneyLevel(5);
  OpenMenu();
  const std::map<std::string, Colour> colours = ColoursOfTheFirstPicture();
  std::size_t regions = 0;
  for (const auto& [shard, colour] : colours) {
    Prefs::SetString(colour.balance, fmt::format(R"({{"currentValue":{}}})", colour.regions.size()));
    regions += colour.regions.size();
  }
  player->device.Restart();
  OpenTheFirstPicture();
  // The run goes on while the finger stays: a tile launches every few tenths of a second.
  player->Hold("RestoreInOrderButton", 2 + 0.3 * static_cast<double>(regions));
  player->Until([] { return !OnScreen::Reaches("RestoreInOrderButton"); }, "the desk's leaving", 10);
  player->Wait(4);
  EXPECT_EQ(std::ranges::count(DesignEvents(), "Mosaic:Completed:lantern"), 1);
  for (const auto& [shard, colour] : colours) EXPECT_EQ(StoredBalance(colour.balance), 0) << shard;
  const auto read =
      Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->progress.Find("lantern")->completedRegionIds.size(), regions);

  player->Back();
  player->Wait(1);
  player->Tap("MosaicCard_lantern");
  player->Until("MosaicFillPanel", 3);
  player->Wait(2);
  EXPECT_EQ(std::ranges::count(DesignEvents(), "Mosaic:Completed:lantern"), 1) << "no second celebration";
  EXPECT_EQ(std::ranges::count(DesignEvents(), "Mosaic:Shown:lantern"), 2);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("RestoreInOrderButton"))) << "the framed picture has no controls";
}

// What a kill leaves is the store as the last whole frame wrote it: the shards of tiles still in the air come back at
// the next start, and those that landed stay spent on their regions.
TEST_F(MosaicJourneyTest, KilledWithTilesInTheAirTheNextStartGivesTheirShardsBack) {
  AtJourneyLevel(5);
  OpenMenu();
  const std::map<std::string, Colour> colours = ColoursOfTheFirstPicture();
  const auto colour = std::ranges::find_if(colours, [](const auto& entry) { return entry.second.regions.size() >= 5; });
  ASSERT_NE(colour, colours.end());
  const std::string balance = colour->second.balance;
  Prefs::SetString(balance, R"({"currentValue":5})");
  player->device.Restart();
  OpenTheFirstPicture();
  player->Hold("ShardButton_" + colour->first, 0.9);
  ASSERT_FALSE(Prefs::GetString("MosaicRestoration.Flights").empty()) << "tiles in the air";

  const Path killed = DataFolder().parent_path() / "killed";
  std::filesystem::copy(DataFolder(), killed, std::filesystem::copy_options::recursive);
  UsePhone({.dataFolder = killed});
  OpenMenu();
  player->Wait(1);
  const auto read =
      Meta::Mosaic::MosaicRestorationProgressCodec::TryDeserialize(Prefs::GetString("MosaicRestoration.Progress.v1"));
  const Meta::Mosaic::MosaicPatternProgressRecord* record = read ? read->progress.Find("lantern") : nullptr;
  const int landed = record ? static_cast<int>(record->completedRegionIds.size()) : 0;
  EXPECT_LT(landed, 5) << "some were still flying";
  EXPECT_EQ(StoredBalance(balance) + landed, 5) << "no shard lost and none given twice";
}

// The free shards for a rewarded ad: as many claims a day as the backend says, then a countdown to local midnight, a
// tap that says to come back, and the full count again the next day.
TEST_F(MosaicJourneyTest, FreeShardsForAnAdStopAtTheDaysLimitAndComeBackAfterMidnight) {
  Prefs::DeleteKey("IsAdPurchased");
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 20, 0, 0, TimeKind::Utc).Ticks());
  AtJourneyLevel(5);
  player->Until("Menu");
  player->device.Backend().Run("set-config", {"economy", R"({"freeShardDailyLimit":2})"});
  int shards = 0;
  const auto held = [] {
    int total = 0;
    for (const auto& [shard, colour] : ColoursOfTheFirstPicture()) total += StoredBalance(colour.balance);
    return total;
  };
  player->device.Restart();
  OpenTheFirstPicture();
  EXPECT_THAT(OnScreen::Texts(), Contains("2/2"));
  for (const char* left : {"1/2", "0/2"}) {
    player->Until([] { return Ads::AdManager::CanShowRewardVideo(); }, "a rewarded ad", 60);
    player->TapWhenReady("FreeShardButton");
    player->Until([] { return Shows("Reward earned"); }, "the rewarded ad's end", 20);
    player->Tap("CloseButton");
    player->Wait(3);
    EXPECT_THAT(OnScreen::Texts(), Contains(left));
    EXPECT_EQ(held(), shards + 3) << "three shards a claim, all of colours the picture needs";
    shards = held();
  }
  EXPECT_TRUE(Shows("03:59:")) << "the countdown to midnight";
  player->Tap("FreeShardButton");
  player->Wait(0.5);
  EXPECT_TRUE(Shows("Not ready yet")) << "the spent day's answer";

  player->device.Clock().MoveWallClock(5 * 3600);
  player->Wait(2);
  EXPECT_THAT(OnScreen::Texts(), Contains("2/2")) << "a new day";
  EXPECT_EQ(held(), shards);
}

}  // namespace
}  // namespace Brackenhold::Testing
