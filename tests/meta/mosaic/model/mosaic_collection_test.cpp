/*
 * Checks how a player comes to own mosaic patterns: by default, by level, by claim or by purchase.
 * The service takes level-ups, claims and purchases as raised events, writes the owned and pending
 * patterns to the collection variable and announces each newly owned id. The fixture records those
 * announcements and the coin spends, so tests compare whole lists and catch repeats. Level and
 * collection have to be set before the service starts, since it settles the levels already reached
 * at that point. The last test covers the badge, which depends on a pattern, its progress and the
 * shard stock.
 */
#include <gmock/gmock.h>

#include "engine/storage/prefs.h"
#include "game/resources/economy_test.h"
#include "game/resources/resource_definitions.h"
#include "meta/mosaic/model/mosaic_badge_utility.h"
#include "meta/mosaic/model/mosaic_pattern_collection_service.h"
#include "meta/mosaic/model/mosaic_test_patterns.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using Availability = MosaicPatternAvailability;
using Game::ResourceType;
using testing::ElementsAre;
using testing::IsEmpty;

class MosaicCollectionTest : public EconomyTest {
 protected:
  void OnRunStarted() override {
    EconomyTest::OnRunStarted();
    // Every announced id is kept in order, so an id announced twice shows up as a second element.
    patternStateChanged->RegisterListener({this, [this](const std::string& id) { announced.push_back(id); }});
    Game::onResourcesConsumedEvent->RegisterListener({this, [this](const Game::ConsumeResourceModel& model) {
                                                        spends.push_back(model.reason + " " + model.source);
                                                      }});
  }

  // The level is set before the service is added, because rewards for levels already reached are
  // given without a level-up event. The frames let that start-up finish.
  MosaicPatternCollectionService& StartService(int playerLevel) {
    Game::progressionVariable->SetValue({.level = playerLevel});
    auto& service = Root().AddChild("Mosaic").Add<MosaicPatternCollectionService>(
        {.catalog = &catalog,
         .collectionVariable = &*collectionVariable,
         .progressionVariable = &*Game::progressionVariable,
         .playerLevelUpGameEvent = &*Social::Friends::playerLevelUpGameEvent,
         .requestClaimPattern = &*requestClaimPattern,
         .requestPurchasePattern = &*requestPurchasePattern,
         .consumeResourceGameEvent = &*Game::consumeResourceGameEvent,
         .patternStateChanged = &*patternStateChanged});
    RunFrames();
    return service;
  }

  static const MosaicPatternCollectionData& Collection() { return collectionVariable->Value(); }

  // Members are initialised in the order they are declared: the patterns need this shard, and the
  // catalogue stores the addresses of the patterns, so this order must be kept.
  const TileShardSO* blue = Shard(ResourceType::MosaicBlueShard);
  TilePatternSO first = MakePattern("first", {blue});
  TilePatternSO atFive = MakePattern("at-five", {blue});
  TilePatternSO forSale = MakePattern("for-sale", {blue});
  TilePatternSO everything = MakePattern("everything", {blue});
  // Tests address these entries by index, so a new one belongs at the end. Index 3 sets every way
  // of unlocking at once, index 4 repeats index 1, and index 5 has no pattern.
  MosaicPatternCatalogSO catalog{{
      {.pattern = &first, .unlockedByDefault = true},
      {.pattern = &atFive, .levelRewardAtLevel = 5},
      {.pattern = &forSale, .canBePurchasedWithCoins = true, .coinPrice = 200},
      {.pattern = &everything,
       .unlockedByDefault = true,
       .levelRewardAtLevel = 2,
       .canBePurchasedWithCoins = true,
       .coinPrice = 9},
      {.pattern = &atFive, .levelRewardAtLevel = 5},
      {.pattern = nullptr, .levelRewardAtLevel = 5},
  }};
  std::vector<std::string> announced;
  std::vector<std::string> spends;
};

TEST_F(MosaicCollectionTest, AvailabilityFollowsTheFirstRuleThatApplies) {
  // Being unlocked by default outranks the other rules: despite level 2 and a price of 9, the
  // entry is neither a level reward nor for sale, and its unlock level is 0.
  const MosaicPatternCatalogEntry& open = catalog.AllPatterns()[3];
  EXPECT_FALSE(open.IsLevelReward());
  EXPECT_FALSE(open.CanBePurchasedWithCoins());
  EXPECT_EQ(MosaicPatternCatalogSO::GetUnlockLevel(&open), 0);
  EXPECT_EQ(MosaicPatternCatalogSO::GetUnlockLevel(&catalog.AllPatterns()[1]), 5);

  MosaicPatternCollectionData collection;
  const auto availability = [&](int index) {
    return catalog.GetAvailability(&collection, &catalog.AllPatterns()[index]);
  };
  EXPECT_EQ(availability(0), Availability::Unlocked);
  EXPECT_EQ(availability(1), Availability::Locked);
  EXPECT_EQ(availability(2), Availability::Purchasable);
  EXPECT_EQ(availability(3), Availability::Unlocked);
  // An entry without a pattern stays locked even though it names a level.
  EXPECT_EQ(availability(5), Availability::Locked);
  // A queued reward turns the entry from locked to claimable. Queueing the same id again changes
  // nothing and returns false.
  EXPECT_TRUE(collection.QueueReward("at-five", 5));
  EXPECT_FALSE(collection.QueueReward("at-five", 5));
  EXPECT_EQ(availability(1), Availability::Claimable);
  // With two entries for one pattern the lookup gives the first, index 1 and not 4.
  EXPECT_EQ(catalog.TryGet("at-five"), &catalog.AllPatterns()[1]);

  // A price of 0 does not make a pattern free: it counts as not purchasable and stays locked.
  const MosaicPatternCatalogSO freeForSale({{.pattern = &forSale, .canBePurchasedWithCoins = true, .coinPrice = 0}});
  EXPECT_EQ(freeForSale.GetAvailability(&collection, &freeForSale.AllPatterns()[0]), Availability::Locked);
  // The second argument unlocks every entry, before the collection is looked at, so null is
  // accepted here.
  const MosaicPatternCatalogSO debug({{.pattern = &forSale}}, true);
  EXPECT_EQ(debug.GetAvailability(nullptr, &debug.AllPatterns()[0]), Availability::Unlocked);
}

TEST_F(MosaicCollectionTest, LevelRewardsAreOwnedOnceTheirLevelIsReached) {
  // Level 4 is one short of the reward at 5. The collection is stored all the same, with empty
  // lists.
  StartService(4);
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Collection"),
            R"({"version":1,"ownedPatternIds":[],"pendingRewards":[]})");
  EXPECT_THAT(announced, IsEmpty());

  Restart();
  auto& service = StartService(7);
  // The "everything" pattern is missing although its level 2 has passed, since patterns open by
  // default are not recorded as owned.
  EXPECT_THAT(Collection().ownedPatternIds, ElementsAre("at-five"));
  EXPECT_THAT(announced, ElementsAre("at-five"));  // two entries, one pattern
  EXPECT_TRUE(service.IsUnlocked(&atFive));
  // Running the unlock again must not announce a pattern that is already owned.
  service.UnlockRewardsUpToCurrentLevel();
  EXPECT_THAT(announced, ElementsAre("at-five"));
}

// The catalogue's pictures are read on a worker at the start: the levels reached are owned once they are, and no frame
// before asks the catalogue anything, which would wait for that worker.
TEST_F(MosaicCollectionTest, TheLevelsReachedAreOwnedOnceTheCataloguesPicturesAreRead) {
  int asked = 0;
  // This catalogue is built from a function, and the counter shows when its entries are first
  // asked for.
  const MosaicPatternCatalogSO counting([&] {
    ++asked;
    const auto entries = catalog.AllPatterns();
    return MosaicPatternCatalogSO::Entries(entries.begin(), entries.end());
  });
  const TaskSource<> read;
  Game::progressionVariable->SetValue({.level = 7});
  Root().AddChild("Mosaic").Add<MosaicPatternCollectionService>({.catalog = &counting,
                                                                 .collectionVariable = &*collectionVariable,
                                                                 .progressionVariable = &*Game::progressionVariable,
                                                                 .patternStateChanged = &*patternStateChanged,
                                                                 .catalogRead = read.GetTask()});
  RunFrames(3);
  EXPECT_EQ(asked, 0);
  EXPECT_THAT(Collection().ownedPatternIds, IsEmpty());
  // No frame runs between this and the checks, so the rewards are given as soon as the task
  // completes, within this call.
  read.SetResult();
  EXPECT_EQ(asked, 1);
  EXPECT_THAT(Collection().ownedPatternIds, ElementsAre("at-five"));
  EXPECT_THAT(announced, ElementsAre("at-five"));
}

TEST_F(MosaicCollectionTest, AReachedLevelClaimsItsPendingPattern) {
  // The pending reward is stored before the service starts at level 1, so it is claimable and not
  // yet owned.
  collectionVariable->SetValue({.pendingRewards = {{"at-five", 5}}});
  auto& service = StartService(1);
  EXPECT_EQ(service.GetAvailability(&atFive), Availability::Claimable);
  // The event carries the new level itself; the test leaves the progression variable at 1.
  Social::Friends::playerLevelUpGameEvent->Raise({.level = 5});
  EXPECT_THAT(Collection().ownedPatternIds, ElementsAre("at-five"));
  EXPECT_THAT(Collection().pendingRewards, IsEmpty());
  EXPECT_THAT(announced, ElementsAre("at-five"));
}

TEST_F(MosaicCollectionTest, AClaimOwnsOnlyAPendingPatternOfTheCatalogue) {
  // A claim needs both a pending reward and a catalogue entry: "unknown" is only pending,
  // "for-sale" is only in the catalogue, and "at-five" has both.
  collectionVariable->SetValue({.pendingRewards = {{"at-five", 5}, {"unknown", 3}}});
  StartService(1);
  requestClaimPattern->Raise("unknown");
  requestClaimPattern->Raise("for-sale");
  requestClaimPattern->Raise("at-five");
  EXPECT_THAT(Collection().ownedPatternIds, ElementsAre("at-five"));
  EXPECT_THAT(announced, ElementsAre("at-five"));
}

TEST_F(MosaicCollectionTest, APurchaseTakesThePriceOnceAndOwnsThePattern) {
  StartService(1);
  requestPurchasePattern->Raise("for-sale");
  // None of the next three requests may spend coins: this one is for a pattern already owned,
  // "first" is open by default, and "at-five" has no price.
  requestPurchasePattern->Raise("for-sale");
  requestPurchasePattern->Raise("first");
  requestPurchasePattern->Raise("at-five");
  EXPECT_THAT(spends, ElementsAre("mosaicPatternPurchase for-sale"));
  EXPECT_EQ(Balance(Type::Coin), Game::DefinitionOf(Type::Coin).startValue - 200);
  EXPECT_THAT(Collection().ownedPatternIds, ElementsAre("for-sale"));
  EXPECT_THAT(announced, ElementsAre("for-sale"));
}

TEST_F(MosaicCollectionTest, WithTooFewCoinsNothingIsOwned) {
  // This leaves 199 coins, one less than the price of 200.
  Spend(Type::Coin, Balance(Type::Coin) - 199);
  StartService(1);
  requestPurchasePattern->Raise("for-sale");
  EXPECT_EQ(Balance(Type::Coin), 199);
  EXPECT_THAT(Collection().ownedPatternIds, IsEmpty());
  EXPECT_THAT(announced, IsEmpty());
}

TEST_F(MosaicCollectionTest, ADamagedCollectionIsSetAsideAndTheLevelsGiveTheirPatternsAgain) {
  // The damaged text must be in place before the service first reads the collection. It is then
  // kept under a second key, and level 6 earns "at-five" again from an empty collection.
  Prefs::SetString("MosaicRestoration.Collection", "{garbage");
  StartService(6);
  EXPECT_EQ(Prefs::GetString("MosaicRestoration.Collection.Unreadable"), "{garbage");
  EXPECT_THAT(Collection().ownedPatternIds, ElementsAre("at-five"));
  EXPECT_EQ(CountLogged("The mosaic collection could not be read"), 1);
}

TEST_F(MosaicCollectionTest, TheBadgeAsksForAMissingRegionThatAShardInStockRestores) {
  const TileShardSO* warm = Shard(ResourceType::MosaicWarmShard);
  // The copy keeps the warm shard's look but has no resource behind it, so no stock can ever
  // restore its region.
  TileShardSO unbacked = *warm;
  unbacked.ClearResourceConfiguration();
  const TilePatternSO pattern = MakePattern("p", {warm, &unbacked});
  Grant(Type::MosaicWarmShard, 2);

  MosaicPatternProgressRecord record("p");
  // A null record counts as nothing restored yet, so the warm region r1 is still open and two warm
  // shards are in stock.
  EXPECT_TRUE(MosaicBadgeUtility::HasRestorableRegion(&pattern, nullptr));
  record.Add("r1");
  EXPECT_FALSE(MosaicBadgeUtility::HasRestorableRegion(&pattern, &record));  // only the unbacked one is left
  record.Add("r2");
  EXPECT_FALSE(MosaicBadgeUtility::HasRestorableRegion(&pattern, &record));
  EXPECT_FALSE(MosaicBadgeUtility::HasRestorableRegion(nullptr, nullptr));

  // Both regions are missing again, but with the stock at 0 there is nothing to restore them with.
  Spend(Type::MosaicWarmShard, 2);
  EXPECT_FALSE(MosaicBadgeUtility::HasRestorableRegion(&pattern, nullptr));
}

}  // namespace
}  // namespace Brackenhold::Testing
