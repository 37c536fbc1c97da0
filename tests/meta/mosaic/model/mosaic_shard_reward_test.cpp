/*
 * Follows mosaic shards from a reward to the player's balance. A random-shard reward is raised as
 * a claim, the resolver installed by the fixture turns it into concrete kinds that the open
 * pictures need, and the economy credits those. Drop tables make the weighted choice, and the
 * locked state of the mosaic feature blocks both granting and display. The last test covers the
 * separate calculation that compensates players for levels they have already passed.
 */
#include <gmock/gmock.h>

#include "game/resources/economy_test.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/reward_resolver.h"
#include "meta/mosaic/model/legacy_mosaic_reward_calculator.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/mosaic/model/mosaic_test_patterns.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using Game::ResourceType;
using Meta::Shop::RewardDefinition;
using testing::IsEmpty;

class MosaicShardRewardTest : public EconomyTest {
 protected:
  // The listener reads mosaicOpen at each question, so a test can flip it midway. Only the blue
  // picture is open at first; the warm one waits for level 9 or for its id in the collection.
  void OnRunStarted() override {
    EconomyTest::OnRunStarted();
    Game::checkForUnlockContent->RegisterListener({this, [this](Game::ContentName name, const Delegate<bool>& answer) {
                                                     if (name == Game::ContentName::MosaicRestore) answer(mosaicOpen);
                                                   }});
    *Game::rewardResolver = &MosaicShardRewardAdapter::TryResolveForGrant;
    *patternCatalog = MosaicPatternCatalogSO(
        {{.pattern = &bluePattern, .unlockedByDefault = true}, {.pattern = &warmPattern, .levelRewardAtLevel = 9}});
  }

  // Entries keep their order and their repeats, so it is the table under test that has to deal
  // with duplicates.
  MosaicShardDropTable Table(std::vector<std::pair<ResourceType, float>> weights) const {
    MosaicShardDropTable table{.name = "TestTable"};
    for (auto [type, weight] : weights) table.entries.push_back({&Game::DefinitionOf(type), weight});
    return table;
  }

  static RewardDefinition Shards(int amount) {
    return {.Resource = &Game::DefinitionOf(ResourceType::MosaicRandomShard),
            .amount = amount,
            .analyticsReason = "levelReward",
            .analyticSource = "Test"};
  }

  // Adding up every kind exposes shards that were credited to the wrong one.
  static int TotalShards() {
    int total = 0;
    for (const TileShardSO& shard : MosaicShards::All()) total += Balance(shard.ResourceType());
    return total;
  }

  bool mosaicOpen = true;
  TilePatternSO bluePattern = MakePattern("blue", {Shard(ResourceType::MosaicBlueShard)});
  TilePatternSO warmPattern = MakePattern("warm", {Shard(ResourceType::MosaicWarmShard)});
};

TEST_F(MosaicShardRewardTest, ATableRollsItsFirstEntryOfEachKindByWeight) {
  using enum ResourceType;
  // The zero-weight blue entry and the second warm entry are ignored, leaving warm 1 and green 3.
  // Had the weight of 5 counted, warm would get well over half of the rolls.
  const MosaicShardDropTable table =
      Table({{MosaicWarmShard, 1}, {MosaicBlueShard, 0}, {MosaicWarmShard, 5}, {MosaicGreenShard, 3}});
  // The fixed seed makes the roll repeatable. For 4000 rolls at one in four the standard deviation
  // is about 27, so a tolerance of 100 is wide enough.
  SeededMosaicRandom random(11);
  const std::vector<MosaicShardDropResult> results = table.Roll(4000, &random);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].Resource->Type, MosaicWarmShard);
  EXPECT_EQ(results[1].Resource->Type, MosaicGreenShard);
  EXPECT_EQ(results[0].Amount + results[1].Amount, 4000);
  EXPECT_NEAR(results[0].Amount, 1000, 100);  // warm 1 of a total weight 4

  // Rolling nothing is a valid request and logs nothing, unlike a filter that leaves no entry to
  // choose from.
  EXPECT_THAT(table.Roll(0), IsEmpty());
  EXPECT_EQ(CountLogged("valid mosaic shard entries"), 0);
  EXPECT_THAT(table.RollForResourceTypes(3, ResourceTypeSet{MosaicDarkShard}), IsEmpty());
  EXPECT_EQ(CountLogged("TestTable has no valid mosaic shard entries for the active filters."), 1);
  // A missing set of types does not mean that all types are allowed: nothing can be rolled for it.
  EXPECT_THAT(table.RollForResourceTypes(3, std::nullopt), IsEmpty());
  EXPECT_FALSE(table.CanRollForResourceTypes(std::nullopt));
  EXPECT_TRUE(table.CanRollForResourceTypes(ResourceTypeSet{MosaicGreenShard}));
}

TEST_F(MosaicShardRewardTest, OnlyTheKindsThatUnlockedPicturesNeedAreDropped) {
  using enum ResourceType;
  MosaicShardDropTable table = Table({{MosaicWarmShard, 1}, {MosaicBlueShard, 1}});
  // A restricted table without its catalogue and collection drops nothing and logs it; it does not
  // fall back to all kinds.
  table.restrictToUnlockedPatternShards = true;
  EXPECT_THAT(table.Roll(5), IsEmpty());
  EXPECT_EQ(CountLogged("TestTable requires a pattern catalog and collection"), 1);

  table.patternCatalog = &*patternCatalog;
  table.patternCollectionVariable = &*collectionVariable;
  // Warm has the same weight as blue, but its picture is not open, so all 50 rolls go to blue.
  const auto results = table.Roll(50);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Resource->Type, MosaicBlueShard);
  EXPECT_EQ(results[0].Amount, 50);
}

TEST_F(MosaicShardRewardTest, AGrantedShardRewardArrivesAsTheKindsThatOpenPicturesNeed) {
  // Only the blue picture is open, so all six random shards arrive as blue.
  Meta::Shop::claimRewardGameEvent->Raise(Shards(6));
  EXPECT_EQ(Balance(ResourceType::MosaicBlueShard), 6);
  EXPECT_EQ(TotalShards(), 6);

  // Owning "warm" opens the second picture. Both kinds are then possible, and the allowed types
  // narrow the grant to warm: 6 + 4 makes 10 in total.
  collectionVariable->SetValue({.ownedPatternIds = {"warm"}});
  RewardDefinition onlyWarm = Shards(4);
  onlyWarm.allowedResourceTypes = ResourceTypeSet{ResourceType::MosaicWarmShard};
  Meta::Shop::claimRewardGameEvent->Raise(onlyWarm);
  EXPECT_EQ(Balance(ResourceType::MosaicWarmShard), 4);
  EXPECT_EQ(TotalShards(), 10);
  EXPECT_EQ(CountLogged("not found"), 0);
}

TEST_F(MosaicShardRewardTest, WhileTheMosaicIsLockedAShardRewardGivesNothingAndIsHidden) {
  mosaicOpen = false;
  const RewardDefinition coins{.Resource = &Game::DefinitionOf(ResourceType::Coin), .amount = 5};
  const std::vector<RewardDefinition> rewards{Shards(3), coins};
  const auto shown = MosaicShardRewardAdapter::FilterForDisplay(rewards);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Resource->Type, ResourceType::Coin);
  EXPECT_FALSE(MosaicShardRewardAdapter::ShouldDisplay(nullptr));

  // An empty list means the reward was handled and gives nothing. No value, as for the coins
  // below, means it is not a shard reward and is left to the usual grant.
  const auto resolved = MosaicShardRewardAdapter::TryResolveForGrant(Shards(3));
  ASSERT_TRUE(resolved);
  EXPECT_THAT(*resolved, IsEmpty());
  EXPECT_FALSE(MosaicShardRewardAdapter::TryResolveForGrant(coins));
  Meta::Shop::claimRewardGameEvent->Raise(Shards(3));
  EXPECT_EQ(TotalShards(), 0);

  // The same rewards are shown in full again, so the lock is checked at each call and not
  // remembered.
  mosaicOpen = true;
  EXPECT_EQ(MosaicShardRewardAdapter::FilterForDisplay(rewards).size(), 2u);
}

TEST_F(MosaicShardRewardTest, AResolvedRewardKeepsTheAnalyticsOfTheGrant) {
  const MosaicShardRewardDefinition shardReward = ShardRewardFor(Shards(2));
  const auto resolved = shardReward.Resolve();
  ASSERT_EQ(resolved.size(), 1u);
  EXPECT_EQ(resolved[0].amount, 2);
  EXPECT_EQ(resolved[0].analyticsReason, "levelReward");
  EXPECT_EQ(resolved[0].unlimitedPeriodInMinutes, -1);
  // Dark is not needed by an open picture, yet it is accepted: this method takes any shard kind
  // with a positive amount, and refuses coins and an amount of 0.
  const auto dark = shardReward.CreateResolvedReward(ResourceType::MosaicDarkShard, 3);
  ASSERT_TRUE(dark);
  EXPECT_EQ(dark->Resource->Type, ResourceType::MosaicDarkShard);
  EXPECT_FALSE(shardReward.CreateResolvedReward(ResourceType::Coin, 3));
  EXPECT_FALSE(shardReward.CreateResolvedReward(ResourceType::MosaicDarkShard, 0));
}

TEST_F(MosaicShardRewardTest, LegacyPlayersGetAShareOfTheShardsOfTheLevelsTheyPassed) {
  const RewardDefinition coins{.Resource = &Game::DefinitionOf(ResourceType::Coin), .amount = 50};
  // Up to level 3 the shards are 2 + 3 = 5. The coins are not counted, and the bundle of level 5
  // lies beyond the player.
  const std::vector<Social::Friends::LevelRewardBundle> bundles{
      {1, {coins, Shards(2)}}, {2, {Shards(3)}}, {5, {Shards(4)}}};
  struct Case {
    float percentage;
    int compensation;
  };
  // The share is rounded down, but is at least 1 and at most the full amount: 0.3 of 5 is 1.5 and
  // gives 1, 0.1 gives 0.5 and is raised to 1, and 2 would give 10 and is held at 5.
  for (const Case& c : {Case{0.3f, 1}, Case{1, 5}, Case{0.1f, 1}, Case{2, 5}}) {
    const auto result = LegacyMosaicRewardCalculator::TryCalculate(&bundles, 3, c.percentage);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ProgressionShardAmount, 5);
    EXPECT_EQ(result->CompensationShardAmount, c.compensation) << c.percentage;
    // The resolver points at the first shard reward inside the bundles, so the bundles must
    // outlive the result.
    EXPECT_EQ(result->Resolver, &bundles[0].rewards[1]);
  }
  // There is no result without bundles, with a level or share of 0, or when the passed levels hold
  // no shard reward.
  EXPECT_FALSE(LegacyMosaicRewardCalculator::TryCalculate(nullptr, 3, 0.3f));
  EXPECT_FALSE(LegacyMosaicRewardCalculator::TryCalculate(&bundles, 0, 0.3f));
  EXPECT_FALSE(LegacyMosaicRewardCalculator::TryCalculate(&bundles, 3, 0));
  const std::vector<Social::Friends::LevelRewardBundle> coinsOnly{{1, {coins}}};
  EXPECT_FALSE(LegacyMosaicRewardCalculator::TryCalculate(&coinsOnly, 3, 0.3f));
}

}  // namespace
}  // namespace Brackenhold::Testing
