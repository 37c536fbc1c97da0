/*
 * Plays the streak animation on a clock the test controls, then checks the two numbers, their
 * heights and how often the completion callback ran. The callback is set once and stays for later
 * plays, so completions adds up within a test.
 */
#include "game/board/streak/increase_streak_view.h"
#include "support/screen_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game::Board;

class IncreaseStreakTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    view = &BuildIncreaseStreakView(Stage());
    view->OnAnimationComplete = {this, [this] { ++completions; }};
    RunFrames();
  }
  static float Y(std::string_view name) { return Named(name).Position().y; }
  static const std::string& Text(std::string_view name) { return Named(name).Get<Label>()->Text(); }

  IncreaseStreakView* view = nullptr;
  int completions = 0;
};

TEST_F(IncreaseStreakTest, TheOldNumberRollsOutAsTheNewOneRollsIn) {
  view->PlayAnimation(8);
  EXPECT_EQ(Text("PreviousStreak"), "7");
  EXPECT_EQ(Text("CurrentStreak"), "8");
  EXPECT_GT(Y("CurrentStreak"), 0) << "waiting above";
  // The animation is still running at 1.5 seconds and has ended by 2.
  RunFor(1.5);
  EXPECT_EQ(completions, 0);
  RunFor(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(Y("CurrentStreak"), 0);
  EXPECT_LT(Y("PreviousStreak"), 0);
  EXPECT_FLOAT_EQ(Y("StreakIcon"), 0) << "the flame has risen";
  Tap("Overlay");
  EXPECT_EQ(completions, 1) << "a tap after the end does nothing";

  view->HideView();
  RunFor(0.2);
  EXPECT_FLOAT_EQ(view->GetNode().Get<Group>()->Opacity(), 0);
}

TEST_F(IncreaseStreakTest, OneTapSpeedsItUpAndASecondEndsItWithOneCallback) {
  Tap("Overlay");
  EXPECT_FALSE(view->HasAccelerated()) << "nothing plays yet";
  view->PlayAnimation(3);
  RunFor(0.2);
  Tap("Overlay");
  EXPECT_TRUE(view->HasAccelerated());
  // The 0.2 seconds at normal speed and 0.45 at four times the speed make 0.2 + 1.8 = 2 seconds of
  // animation, enough to reach the end.
  RunFor(0.45);
  EXPECT_EQ(completions, 1) << "four times as fast";

  // With a factor below 1 the first tap slows the animation, so only the second tap can have ended
  // it this early.
  view->acceleratedTimeScale = 0.5f;
  view->PlayAnimation(4);
  RunFor(0.1);
  Tap("Overlay");
  Tap("Overlay");
  EXPECT_EQ(completions, 2);
  EXPECT_FLOAT_EQ(Y("CurrentStreak"), 0) << "the final pose at once";
  RunFor(3);
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace Brackenhold::Testing
