// The mosaic as a player meets it: it opens with level 3 and its tab's lock breaks, the collection lists the
// pictures with their numbers, levels and prices, a level's picture is owned at the next start, and a picture for
// sale costs its price once.
#include "drive/commands.h"
#include "engine/scene/scenes.h"
#include "journeys/economy_journey_test.h"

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

}  // namespace
}  // namespace Brackenhold::Testing
