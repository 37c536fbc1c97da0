/*
 * Follows the random shard prizes of the default table from a closed mosaic to an open one, on a
 * wheel that is built once and stays. A listener answers the unlock question from a flag, so a
 * test opens the mosaic by flipping the flag and letting time pass. The other test takes away the
 * shard's reward template and expects validation to refuse the table.
 */
#include <gmock/gmock.h>

#include "game/records/content_events.h"
#include "meta/shop/wheel/wheel_fixture.h"

namespace Brackenhold::Meta::Shop::Testing {
namespace {

using Game::ResourceType;

bool HoldsShards(std::span<const PrizeSpinnerReward> wheel) {
  return std::ranges::any_of(wheel, [](const auto& entry) { return entry.type == ResourceType::MosaicRandomShard; });
}

class WheelShardsTest : public WheelTest {
 protected:
  void SetUp() override {
    WheelTest::SetUp();
    // Replaces the fixture's table before a wheel is built, since Wheel() hands over a pointer to
    // this member.
    database = PrizeSpinnerRewardDatabase::Shipped();
    Game::checkForUnlockContent->RegisterListener(
        {this, [this](const Game::ContentName& name, const Delegate<bool>& answer) {
           if (name == Game::ContentName::MosaicRestore) answer(mosaicOpen);
         }});
  }

  bool mosaicOpen = false;
};

TEST_F(WheelShardsTest, RandomShardsJoinTheWheelOnceTheMosaicOpens) {
  database.ValidateConfiguration();
  EXPECT_FALSE(database.IsFeatureAvailable());
  Wheel({.oneFreeSpinPerDay = false});
  ASSERT_EQ(wheel->controller.CurrentRewards().size(), 8u);
  EXPECT_FALSE(HoldsShards(wheel->controller.CurrentRewards()));
  const std::string day = Prefs::GetString("PrizeSpinner.DailyWheel");

  mosaicOpen = true;
  // Nothing tells the wheel of the change: it has to notice the open mosaic by itself within 0.6
  // seconds.
  RunFor(0.6);
  // The same day's seed, now with the shard prizes of the default table.
  EXPECT_TRUE(HoldsShards(wheel->controller.CurrentRewards()));
  EXPECT_EQ(wheel->controller.CurrentRewards()[0].type, ResourceType::MosaicRandomShard);
  EXPECT_EQ(wheel->controller.CurrentRewards()[7].amount, 500);
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.DailyWheel"), day);
  const RewardDefinition reward = database.CreateReward(wheel->controller.CurrentRewards()[0]);
  EXPECT_EQ(reward.Resource->Type, ResourceType::MosaicRandomShard);
  EXPECT_EQ(reward.amount, 3);
  EXPECT_EQ(reward.analyticSource, "prizeSpinner");
}

TEST_F(WheelShardsTest, WithoutTheShardRewardRandomShardPrizesAreRefused) {
  // Only the template goes; the shard prizes stay in the table and have nothing left to be made
  // from.
  std::erase_if(database.rewardTemplates,
                [](const auto& t) { return t.Resource->Type == ResourceType::MosaicRandomShard; });
  EXPECT_THAT(
      [&] { database.ValidateConfiguration(); },
      testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("template is missing for MosaicRandomShard")));
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop::Testing
