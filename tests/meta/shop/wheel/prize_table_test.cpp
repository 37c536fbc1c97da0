/*
 * Checks how the prize table becomes a wheel of eight segments, how a ticket picks the winner, and
 * how the database backs the prizes with reward templates. Segments 0 to 2 come from the first
 * group, 3 and 4 from the second, 5 and 6 from the third, and 7 is the jackpot. A group's static
 * prize takes its first place and drawn optional prizes take the rest. Without shards a static
 * shard prize drops out, and optional prizes must fill its place too. Fixed seeds make the draws
 * repeatable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/subtractive_random.h"
#include "meta/shop/services/wheel/prize_spinner_reward_database.h"
#include "meta/shop/wheel/prize_spinner_reward_selection.h"
#include "meta/shop/wheel/wheel_fixture.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace PrizeSpinnerRewardSelection;
using Game::ResourceType;
using enum PrizeSpinnerRewardGroup;
using Testing::DatabaseWithoutShards;
using testing::HasSubstr;

// Collects the segments from the first index up to, but not including, the last. A multiset
// forgets the order within a group, which the draw decides, yet keeps duplicates visible.
std::multiset<std::pair<ResourceType, int>> Prizes(const Wheel& wheel, int from, int to) {
  std::multiset<std::pair<ResourceType, int>> prizes;
  for (int i = from; i < to; ++i) prizes.emplace(wheel[i].type, wheel[i].amount);
  return prizes;
}

// Tests membership only: a prize that appears twice still passes, so a caller that needs different
// prizes must check that separately.
bool Within(const std::multiset<std::pair<ResourceType, int>>& prizes,
            const std::set<std::pair<ResourceType, int>>& allowed) {
  return std::ranges::all_of(prizes, [&](const auto& prize) { return allowed.contains(prize); });
}

TEST(PrizeTableTest, TheDefaultTableFillsEachGroupWithItsStaticPrizeFirst) {
  const std::vector<PrizeSpinnerReward> table = CreateDefaultTable();
  ValidateTable(table);
  // Several seeds are tried because one draw shows only one choice of optional prizes; what is
  // checked here must hold for whichever were drawn.
  for (int seed = 0; seed < 20; ++seed) {
    SubtractiveRandom random(seed);
    const Wheel wheel = CreateWheel(table, random, true);
    EXPECT_EQ(wheel[0].type, ResourceType::MosaicRandomShard);
    EXPECT_EQ(wheel[0].amount, 3);
    EXPECT_EQ(Prizes(wheel, 1, 3).size(), 2u);
    EXPECT_TRUE(Within(Prizes(wheel, 1, 3),
                       {{ResourceType::RemoveLetter, 1}, {ResourceType::Hint, 1}, {ResourceType::Coin, 75}}));
    // Within would accept the same prize twice, so this line shows that optional prizes are drawn
    // without putting them back.
    EXPECT_NE(wheel[1], wheel[2]);
    EXPECT_EQ(wheel[3].amount, 5);
    EXPECT_TRUE(Within(Prizes(wheel, 4, 5), {{ResourceType::RemoveLetter, 2}, {ResourceType::Coin, 150}}));
    EXPECT_EQ(wheel[5].amount, 7);
    EXPECT_TRUE(Within(Prizes(wheel, 6, 7),
                       {{ResourceType::SkipLevel, 1}, {ResourceType::Hint, 2}, {ResourceType::Coin, 200}}));
    EXPECT_EQ(wheel[7], PrizeSpinnerReward(ResourceType::Coin, 500, 1, Jackpot, true));
    // The optional prizes do not all weigh the same, so the sum depends on the draw and two totals
    // are right.
    EXPECT_THAT(TotalWeight(wheel), testing::AnyOf(60, 58));
  }
}

TEST(PrizeTableTest, WithoutShardsTheOptionalPrizesFillTheirGroups) {
  SubtractiveRandom random(7);
  const Wheel wheel = CreateWheel(CreateDefaultTable(), random, false);
  // The static shard prize is gone, so three places meet exactly three optional prizes and the
  // draw can change only their order.
  EXPECT_EQ(Prizes(wheel, 0, 3),
            (std::multiset<std::pair<ResourceType, int>>{
                {ResourceType::RemoveLetter, 1}, {ResourceType::Hint, 1}, {ResourceType::Coin, 75}}));
  EXPECT_EQ(Prizes(wheel, 3, 5),
            (std::multiset<std::pair<ResourceType, int>>{{ResourceType::RemoveLetter, 2}, {ResourceType::Coin, 150}}));
  // Here the static prize is gone as well, but three optional prizes compete for two places, so
  // only membership can be checked.
  EXPECT_TRUE(
      Within(Prizes(wheel, 5, 7), {{ResourceType::SkipLevel, 1}, {ResourceType::Hint, 2}, {ResourceType::Coin, 200}}));
  EXPECT_EQ(wheel[7].amount, 500);
  // The table's order holds nothing of the draw: the same seed draws the same wheel.
  SubtractiveRandom again(7);
  EXPECT_EQ(CreateWheel(CreateDefaultTable(), again, false), wheel);
}

TEST(PrizeTableTest, RefusesABrokenTableWithTheFirstFault) {
  struct Case {
    const char* fault;
    std::function<void(std::vector<PrizeSpinnerReward>&)> damage;
  };
  // Each entry pairs a part of the expected message with the smallest damage that causes it. The
  // indices rely on the order of the default table, so moving its rows means choosing them anew.
  const std::vector<Case> cases = {
      {"positive amount", [](auto& t) { t[1].amount = 0; }},
      {"positive weight", [](auto& t) { t[2].weight = -3; }},
      {"valid resource", [](auto& t) { t[3].type = static_cast<ResourceType>(40); }},
      {"Unknown spinner reward group.", [](auto& t) { t[3].group = static_cast<PrizeSpinnerRewardGroup>(9); }},
      // One hint in red and one in green: distinct means by type and amount, whatever the group.
      {"must be distinct", [](auto& t) { t[9].amount = 1; }},
      {"one static reward", [](auto& t) { t[1].isStatic = true; }},
      {"enough optional rewards", [](auto& t) { t.erase(t.begin() + 5, t.begin() + 7); }},
      {"The jackpot group only contains its static reward.",
       [](auto& t) { t.push_back({ResourceType::Coin, 900, 1, Jackpot, false}); }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one damage from hiding behind another, since validation
    // stops at the first fault.
    std::vector<PrizeSpinnerReward> table = CreateDefaultTable();
    c.damage(table);
    try {
      ValidateTable(table);
      ADD_FAILURE() << c.fault;
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.fault));
      EXPECT_THAT(error.what(), HasSubstr("(table)"));
    }
  }
}

TEST(PrizeTableTest, DrawsTheSegmentInWhoseShareTheTicketFalls) {
  Wheel wheel;
  const int weights[] = {15, 10, 10, 7, 7, 5, 5, 1};
  // The amounts run from 1 to 8 only to keep the prizes distinct. The running sums of the weights
  // are 15, 25, 35, 42, 49, 54, 59 and 60, and a ticket wins the first segment whose sum exceeds
  // it. Ticket 14 is thus the last of segment 0, 15 the first of segment 1, and 59 the only one of
  // segment 7.
  for (int i = 0; i < SegmentCount; ++i) wheel[i] = {ResourceType::Coin, i + 1, weights[i], Red, false};
  EXPECT_EQ(TotalWeight(wheel), 60);
  EXPECT_EQ(SelectWinningIndex(wheel, 0), 0);
  EXPECT_EQ(SelectWinningIndex(wheel, 14), 0);
  EXPECT_EQ(SelectWinningIndex(wheel, 15), 1);
  EXPECT_EQ(SelectWinningIndex(wheel, 59), 7);
  EXPECT_THROW(SelectWinningIndex(wheel, 60), std::out_of_range);
  EXPECT_THROW(SelectWinningIndex(wheel, -1), std::out_of_range);

  EXPECT_THAT([&] { TotalWeight(std::span(wheel).first(7)); },
              testing::ThrowsMessage<std::invalid_argument>(HasSubstr("exactly eight rewards")));
  wheel[3].weight = 0;
  EXPECT_THROW(TotalWeight(wheel), std::invalid_argument);
  // The largest int plus the other weights no longer fits, and the sum must throw rather than wrap
  // round to a negative total.
  wheel[3].weight = std::numeric_limits<int>::max();
  EXPECT_THROW(TotalWeight(wheel), std::overflow_error);
}

TEST(PrizeTableTest, EachSegmentWinsByItsWeight) {
  SubtractiveRandom tables(3);
  const Wheel wheel = CreateWheel(CreateDefaultTable(), tables, true);
  SubtractiveRandom random(11);
  std::array<int, SegmentCount> wins{};
  constexpr int kSpins = 60000;
  // A weight of 15 in a total of 60 should win about 15000 of the 60000 spins. The tolerance below
  // is 600 spins for each segment, whatever its weight.
  for (int i = 0; i < kSpins; ++i) ++wins[SelectWinningIndex(wheel, random)];
  const int total = TotalWeight(wheel);
  for (int i = 0; i < SegmentCount; ++i)
    EXPECT_NEAR(wins[i], 1.0 * kSpins * wheel[i].weight / total, kSpins / 100.0) << i;
}

TEST(PrizeDatabaseTest, ATableThatCannotFillTheWheelWithoutShardsIsRefused) {
  PrizeSpinnerRewardDatabase database = DatabaseWithoutShards();
  database.ValidateConfiguration();

  // Red with its static prize and only two optional prizes besides a random shard.
  database.rewards = CreateDefaultTable();
  // Red loses one of its three optional prizes and gets a shard prize instead. The table alone
  // still passes, as the shard counts there. Once shards are left out, the static prize and the
  // new one both go, and two prizes remain for three places.
  std::erase_if(database.rewards,
                [](const auto& entry) { return entry.type == ResourceType::Hint && entry.amount == 1; });
  database.rewards.push_back({ResourceType::MosaicRandomShard, 1, 4, Red, false});
  ValidateTable(database.rewards);
  EXPECT_THAT([&] { database.ValidateConfiguration(); },
              testing::ThrowsMessage<std::invalid_argument>(
                  HasSubstr("Not enough available rewards to fill this spinner group.")));
}

TEST(PrizeDatabaseTest, EveryPrizeNeedsTheTemplateOfItsKind) {
  PrizeSpinnerRewardDatabase database = DatabaseWithoutShards();
  std::erase_if(database.rewardTemplates, [](const auto& t) { return t.Resource->Type == ResourceType::SkipLevel; });
  // The blank template goes in after the erase, whose condition reads through Resource of the
  // entries it visits. Standing first, it also shows that the search for a kind gets past an entry
  // without a resource.
  database.rewardTemplates.insert(database.rewardTemplates.begin(), RewardDefinition{});
  EXPECT_THAT(
      [&] { database.ValidateConfiguration(); },
      testing::ThrowsMessage<std::logic_error>(HasSubstr("Prize spinner reward template is missing for SkipLevel.")));
}

TEST(PrizeDatabaseTest, MakesARewardApartFromItsTemplate) {
  const PrizeSpinnerRewardDatabase database = DatabaseWithoutShards();
  const RewardDefinition reward = database.CreateReward({ResourceType::Hint, 2, 3, Green, false});
  EXPECT_EQ(reward.Resource, &Game::DefinitionOf(ResourceType::Hint));
  EXPECT_EQ(reward.amount, 2);
  EXPECT_FALSE(reward.isUnlimitedPeriod);
  EXPECT_EQ(reward.unlimitedPeriodInMinutes, -1);
  EXPECT_EQ(reward.analyticsReason, "reward");
  EXPECT_EQ(reward.analyticSource, "prizeSpinner");
  // The template keeps its unlimited period of 30 minutes while the reward made from it carries
  // -1, so the changes went into a copy.
  EXPECT_EQ(database.GetTemplate(ResourceType::Hint).unlimitedPeriodInMinutes, 30);
  EXPECT_THROW(database.CreateReward(ResourceType::Coin, 0), std::out_of_range);
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop
