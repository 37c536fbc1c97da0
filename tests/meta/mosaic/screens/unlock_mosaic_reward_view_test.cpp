/*
 * Shows the unlock reward panel and checks what its claim callback receives after a claim, after
 * hiding and without rewards. The fixture's callback stores the size of the list it is given, so
 * claims has one entry per call, and the value tells whether a reward was dropped on the way.
 */
#include "meta/mosaic/screens/views/unlock_mosaic_reward_view.h"

#include <gmock/gmock.h>

#include "game/resources/resource_definitions.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;
using Game::ResourceType;
using Meta::Shop::RewardDefinition;
using testing::ElementsAre;

constexpr std::string_view kView = Ui::LurbinPanelIds::UNLOCKMOSAICREWARDVIEW;

class UnlockMosaicRewardViewTest : public ScreenTest {
 protected:
  UnlockMosaicRewardData Data(std::vector<RewardDefinition> rewards) {
    return {.rewards = std::move(rewards), .onClaimed = {this, [this](const std::vector<RewardDefinition>& claimed) {
                                                           claims.push_back(static_cast<int>(claimed.size()));
                                                         }}};
  }

  static RewardDefinition Shards(ResourceType type, int amount) {
    return {.Resource = &Game::DefinitionOf(type), .amount = amount};
  }

  static int Rows() { return Named("Rewards").ChildCount(); }

  std::vector<int> claims;
};

TEST_F(UnlockMosaicRewardViewTest, TheClaimHandsEveryRewardBackOnceAndCloses) {
  ShowPanel(kView, Data({Shards(ResourceType::MosaicWarmShard, 4), Shards(ResourceType::MosaicBlueShard, 0)}));
  EXPECT_EQ(Rows(), 1);  // the empty reward has no row, but goes back with the rest
  EXPECT_THAT(Texts(), testing::Contains("4"));

  auto& claim = Named("ClaimButton");
  Tap(claim);
  // The second tap follows at once, with no time run in between; if it counted too, claims would
  // hold 2, 2.
  Tap(claim);
  RunFor(0.6);
  EXPECT_THAT(claims, ElementsAre(2));
  EXPECT_THAT(OpenPanels(), testing::Not(testing::Contains(std::string(kView))));
}

TEST_F(UnlockMosaicRewardViewTest, HidingWithoutAClaimCallsNothing) {
  ShowPanel(kView, Data({Shards(ResourceType::MosaicDarkShard, 2)}));
  Ui::PanelSignals::HidePanel->Dispatch({kView});
  // Gives a late callback time to arrive before claims is checked.
  RunFor(0.6);
  EXPECT_TRUE(claims.empty());
}

TEST_F(UnlockMosaicRewardViewTest, WithoutRewardsTheViewClosesAtOnce) {
  ShowPanel(kView, Data({}));
  EXPECT_EQ(CountLogged("UnlockMosaicRewardView requires resolved shard rewards."), 1);
  EXPECT_THAT(OpenPanels(), testing::Not(testing::Contains(std::string(kView))));
  // Showing the panel with no data at all ends like an empty reward list. The log count covers the
  // whole test, hence 2.
  ShowPanel(kView);
  EXPECT_EQ(CountLogged("UnlockMosaicRewardView requires resolved shard rewards."), 2);
  EXPECT_TRUE(claims.empty());
}

}  // namespace
}  // namespace Brackenhold::Testing
