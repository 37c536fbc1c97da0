/*
 * Shows the level-up panel with a prepared gain and checks the timing of its bar, its slide-in and
 * the payment of its rewards. Rewards are paid through the claim event, which the fixture records
 * as amounts. Payment also depends on a list of unpaid levels kept outside the panel: a level has
 * to be on it for a claim to pay, and the claim takes it off.
 */
#include "social/friends/profile/views/level_up_view.h"

#include <gmock/gmock.h>

#include "engine/ui/mask.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/rewards/reward_events.h"
#include "social/friends/profile/progression/unpaid_level_rewards.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class LevelUpViewTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    Meta::Shop::claimRewardGameEvent->RegisterListener(
        {this, [this](const Meta::Shop::RewardDefinition& reward) { paid.push_back(reward.amount); }});
  }

  static LevelRewardBundle Coins(int level, int amount) {
    return {.level = level, .rewards = {{.Resource = &Game::DefinitionOf(Game::ResourceType::Coin), .amount = amount}}};
  }

  /// The steps of a gain from level `from` to the next, with that level's coins.
  void ShowLevelUp(int from, int coins, double seconds = 8) {
    // The bar fills to 1 at the old level, restarts at 0 in the step flagged as a level-up, which
    // carries the coins, and ends at 0.5.
    ShowPanel(LurbinPanelIds::LEVELUPVIEW, LevelUpViewData{.steps = {{from, 1, false, 150, {}},
                                                                     {from + 1, 0, true, 150, Coins(from + 1, coins)},
                                                                     {from + 1, 0.5f, false, 150, {}}}});
    // A test that watches the animation itself passes 0 and advances the frames on its own.
    RunFor(seconds);
  }

  static LevelUpView& View() { return *Scenes::Find<LevelUpView>(); }

  std::vector<int> paid;
};

TEST_F(LevelUpViewTest, ATickSizeIsSetByTheFirstFillAndTheLastPartialFillSlowsDownTickByTick) {
  ShowLevelUp(1, 40);
  const auto plan = View().BuildProgressFillPlan();
  ASSERT_THAT(plan, SizeIs(3));
  // The full bar takes eight ticks of 0.125 s, so a tick is an eighth of the bar. The half bar
  // then takes four, and the step that only resets the bar has none.
  ASSERT_THAT(plan[0], SizeIs(8));
  for (const auto& part : plan[0]) EXPECT_FLOAT_EQ(part.duration, 0.125f);
  EXPECT_THAT(plan[1], IsEmpty());
  ASSERT_THAT(plan[2], SizeIs(4));
  // The slowdown has grown to 0.06 s by the fourth tick, which therefore lasts 0.185 s.
  EXPECT_FLOAT_EQ(plan[2][3].duration, 0.125f + 0.06f);
  EXPECT_FLOAT_EQ(plan[2][3].targetNormalizedXp, 0.5f);
  EXPECT_FLOAT_EQ(View().GetXpGainPitch(0, 12), 1);
  EXPECT_FLOAT_EQ(View().GetXpGainPitch(11, 12), 2);
}

// World space makes nodes under different parents comparable.
Rect WorldBounds(const Node& node) { return BoundsOf(node.LocalRect(), node.WorldTransform()); }

/// What of the node the masks above it let show.
Rect ShownBounds(const Node& node) {
  Rect shown = WorldBounds(node);
  // Only masks on ancestors cut the rectangle; one on the node itself is not counted. A width or
  // height of zero or less means that nothing shows.
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (above->Get<Mask>()) shown = Intersection(shown, WorldBounds(*above));
  }
  return shown;
}

TEST_F(LevelUpViewTest, TheProgressStripSlidesInWithinTheCard) {
  ShowLevelUp(1, 40, 0);
  const Node& strip = *View().GetNode().FindDescendant("ProgressParent");
  const Node& card = *View().GetNode().FindDescendant("Card");
  bool startedOutside = false;
  for (int frame = 0; frame < 180; ++frame) {
    RunFrames();
    if (!strip.IsActiveInHierarchy()) continue;
    const Rect cardBounds = WorldBounds(card);
    // Uses the bounds before masking. Without this, the checks below would also pass for a strip
    // that never slid.
    startedOutside = startedOutside || WorldBounds(strip).min.x < cardBounds.min.x;
    const Rect shown = ShownBounds(strip);
    if (shown.Width() <= 0 || shown.Height() <= 0) continue;
    EXPECT_GE(shown.min.x, cardBounds.min.x) << "frame " << frame;
    EXPECT_LE(shown.max.x, cardBounds.max.x) << "frame " << frame;
  }
  EXPECT_TRUE(startedOutside) << "the strip slides in from beyond the card";
  EXPECT_TRUE(strip.IsActiveInHierarchy());
  EXPECT_NEAR(WorldBounds(strip).Center().x, WorldBounds(card).Center().x, 1) << "it comes to rest in the middle";
}

TEST_F(LevelUpViewTest, TheFirstClaimPaysAnUnpaidLevelOnceAndLaterTapsPayNothing) {
  // A gain from level 1 reaches level 2, so the debt has to name 2 for the panel's coins to be
  // payable.
  AddUnpaidLevel(2);
  ShowLevelUp(1, 40);
  View().OnClaimButtonClicked();
  View().OnClaimButtonClicked();
  EXPECT_THAT(paid, ElementsAre(40));
  EXPECT_THAT(UnpaidLevels(), IsEmpty());
}

TEST_F(LevelUpViewTest, ALevelThatWasPaidAlreadyIsNotPaidAgain) {
  // The panel carries 40 coins, but no debt was entered for level 2, and the bundle alone does not
  // pay.
  ShowLevelUp(1, 40);
  View().OnClaimButtonClicked();
  EXPECT_THAT(paid, IsEmpty());
}

TEST_F(LevelUpViewTest, TwoGainsInARowStackTwoPanelsThatEachListAndPayTheirOwnLevel) {
  AddUnpaidLevel(2);
  AddUnpaidLevel(3);
  ShowLevelUp(1, 40);
  ShowLevelUp(2, 60);
  const std::vector<LevelUpView*> views = Scenes::FindAll<LevelUpView>();
  ASSERT_THAT(views, SizeIs(2));
  for (LevelUpView* view : views) EXPECT_THAT(view->Rewards(), SizeIs(1));
  for (LevelUpView* view : views) view->OnClaimButtonClicked();
  // The order in which the panels are found does not matter, so the amounts are compared without
  // order.
  EXPECT_THAT(paid, testing::UnorderedElementsAre(40, 60));
  EXPECT_THAT(UnpaidLevels(), IsEmpty());
}

}  // namespace
}  // namespace Brackenhold::Testing
