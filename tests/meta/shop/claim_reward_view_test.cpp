/*
 * Shows the claim panel with chosen rewards and checks its animation, its title and which callback
 * a claim or a close ends in. Show passes the rewards and callbacks with the panel signal, runs
 * one frame and looks up the view that was built. The callbacks record the size of the claimed
 * list and the number of dismissals, so the tests can tell an empty claim from none.
 */
#include "meta/shop/services/views/claim_reward_view.h"

#include <cmath>

#include "engine/scene/scenes.h"
#include "game/resources/resource_definitions.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;
using Game::ResourceType;
using testing::ElementsAre;
using testing::IsEmpty;

RewardDefinition Reward(ResourceType type, int amount) {
  return {.Resource = &Game::DefinitionOf(type), .amount = amount};
}

class ClaimRewardViewTest : public ScreenTest {
 protected:
  // Leaves view pointing at the panel just shown. Once that panel has closed the pointer must not
  // be used, so tests look the view up again or call Show first.
  void Show(std::vector<RewardDefinition> rewards, bool mayWait = false, std::string titleTerm = {}) {
    RewardClaimViewData data{.rewards = std::move(rewards),
                             .onClaimed = {this,
                                           [this](const std::vector<RewardDefinition>& got) {
                                             claimed.push_back(static_cast<int>(got.size()));
                                           }},
                             .term = "Here you are",
                             .titleTerm = std::move(titleTerm)};
    // Whether this callback is set is what decides the outcome of a close: with it the rewards go
    // back, without it they are claimed.
    if (mayWait) data.onDismissed = {this, [this] { ++dismissed; }};
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::CLAIMREWARDVIEW, std::move(data)});
    RunFrames(1);
    view = Scenes::Find<ClaimRewardView>();
  }

  ClaimRewardView* view = nullptr;
  std::vector<int> claimed;
  int dismissed = 0;
};

TEST_F(ClaimRewardViewTest, ThreeRewardsPopIntoARingOneTenthOfASecondApartAndTheBurstFollows) {
  Show({Reward(ResourceType::Coin, 50), Reward(ResourceType::Hint, 2), Reward(ResourceType::XP, 30)});
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->SpawnedRewards().size(), 3U);
  RunFor(0.05);
  EXPECT_GT(view->SpawnedRewards()[0]->GetNode().Scale().x, 0);
  // Rewards start 0.1 s apart, so the third, at index 2, begins at 0.2 s and still has scale 0
  // after about 0.05 s.
  EXPECT_EQ(view->SpawnedRewards()[2]->GetNode().Scale().x, 0) << "the third waits 0.2 s";
  const auto* burst = Scenes::Find<ParticleEmitter>();
  ASSERT_NE(burst, nullptr);
  // Brings the time to about 0.75 s, just short of the burst at 0.8 s; the 0.1 s further down
  // carries it past.
  RunFor(0.7);
  EXPECT_FALSE(burst->IsPlaying());
  RunFor(0.1);
  EXPECT_TRUE(burst->IsPlaying()) << "0.8 s after the show";
  const float r = ClaimRewardView::kRadius;
  const auto at = [&](std::size_t i) { return view->SpawnedRewards()[i]->GetNode().Position(); };
  // Three rewards stand 120 degrees apart on the ring, the first at y = -r. The other two then
  // have x = r * cos(30°) and r * cos(150°), about 0.866 r to either side.
  EXPECT_NEAR(at(0).y, -r, 1);
  EXPECT_NEAR(at(1).x, r * std::sqrt(3.0f) / 2, 1);
  EXPECT_NEAR(at(2).x, -r * std::sqrt(3.0f) / 2, 1);
  EXPECT_THAT(Texts(), testing::Contains("Congratulations!")) << "the usual title";
  EXPECT_THAT(Texts(), testing::Contains("Here you are"));
}

TEST_F(ClaimRewardViewTest, AClaimHandsBackWhatWasShownOnceEvenWhenNothingWas) {
  Show({});
  EXPECT_THAT(view->SpawnedRewards(), IsEmpty());
  RunFor(0.6);
  Tap("ClaimButton");
  RunFor(1);
  // One entry of 0 means the callback ran once with an empty list; no call would leave claimed
  // empty.
  EXPECT_THAT(claimed, ElementsAre(0));
  EXPECT_EQ(Scenes::Find<ClaimRewardView>(), nullptr) << "built for the show and not kept";
  EXPECT_EQ(dismissed, 0);
}

TEST_F(ClaimRewardViewTest, ClosedUnclaimedRewardsThatMayWaitGoBackAndTheOthersAreClaimed) {
  for (const bool mayWait : {true, false}) {
    // Both passes share one fixture, so the records of the first must be cleared before the
    // second.
    claimed.clear();
    dismissed = 0;
    Show({Reward(ResourceType::Coin, 10), Reward(ResourceType::Hint, 1)}, mayWait);
    RunFor(0.6);
    Tap("CloseButton");
    RunFor(1);
    EXPECT_EQ(dismissed, mayWait ? 1 : 0) << mayWait;
    EXPECT_EQ(claimed, mayWait ? std::vector<int>{} : std::vector<int>{2}) << mayWait;
  }
}

TEST_F(ClaimRewardViewTest, ShardsWhileTheMosaicIsLockedAreNeitherShownNorHandedBack) {
  Show({Reward(ResourceType::Coin, 10), Reward(ResourceType::MosaicRandomShard, 3)});
  // Two rewards went in and one is spawned: the shard is dropped before the show, so the claim
  // below also hands back 1, not 2.
  EXPECT_EQ(view->SpawnedRewards().size(), 1U);
  RunFor(0.6);
  Tap("ClaimButton");
  RunFor(1);
  EXPECT_THAT(claimed, ElementsAre(1));
}

TEST_F(ClaimRewardViewTest, ATitleTermReplacesTheUsualTitle) {
  Show({Reward(ResourceType::Coin, 10)}, false, "DailyReward/Title");
  RunFor(0.6);
  // The title term is a localization key, and the panel shows the text found under it. Left empty,
  // as in the first test, it gives "Congratulations!".
  EXPECT_THAT(Texts(), testing::Contains("Daily reward"));
}

}  // namespace
}  // namespace Brackenhold::Testing
