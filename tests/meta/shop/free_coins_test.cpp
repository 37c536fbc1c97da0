/*
 * Takes the gift box animation through unlocking, pressing, releasing, pausing and resuming, and
 * checks that a press puts the lid back in its resting pose. The steps build on one another in a
 * single run.
 */
#include "engine/scene/lifecycle.h"
#include "meta/shop/services/free_coins/free_coins_layout.h"
#include "meta/shop/services/free_coins/free_gem_button_animation.h"
#include "support/touch_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Shop;

class FreeCoinsTest : public TouchTest {};

// The gift box asks to be opened only while the button waits for a finger, and always rests in its own pose.
TEST_F(FreeCoinsTest, TheGiftBoxInvitesWhileTheButtonWaitsAndRestsWhenItIsHeldOrTheGameIsAway) {
  FreeGemButton& button = BuildFreeGemButtonMenu(Root());
  auto& animation = *button.GetNode().Get<FreeGemButtonAnimation>();
  Node& block = *button.GetNode().FindDescendant("FreeCoinsButton");
  Node& lid = *button.GetNode().FindDescendant("GiftLid");
  RunFrames(2);
  EXPECT_FALSE(block.IsActiveSelf()) << "free coins open at a later level";
  button.UnlockContent();
  RunFrames(2);
  // Read while the first delay still runs, before the lid has moved; later checks compare against
  // it.
  const Vec2 rest = lid.Position();
  EXPECT_TRUE(animation.IsPlaying());
  RunFor(1.2 + 0.3);
  EXPECT_GT(lid.Position().y, rest.y) << "the lid lifts once the first delay is over";

  Press(block.WorldBounds().Center());
  EXPECT_FALSE(animation.IsPlaying());
  EXPECT_EQ(lid.Position(), rest);
  EXPECT_EQ(lid.Rotation(), 0);
  Release();
  RunFrames(2);
  EXPECT_TRUE(animation.IsPlaying());
  // Half a second is well short of the 1.2 second delay, so a lid still at rest shows that the
  // delay began anew.
  RunFor(0.5);
  EXPECT_EQ(lid.Position(), rest) << "it starts again after the first delay";

  Lifecycle::SetPaused(true);
  RunFrames(2);
  EXPECT_FALSE(animation.IsPlaying());
  Lifecycle::SetPaused(false);
  RunFrames(2);
  EXPECT_TRUE(animation.IsPlaying());
}

}  // namespace
}  // namespace Brackenhold::Testing
