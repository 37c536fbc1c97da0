/*
 * Checks that panel transitions and tween helpers start where they should, report their end and
 * leave the block at rest. The fixture supplies one block with a known position and size and a
 * callback that counts completions. The tests start an effect, advance the clock by a set time or
 * number of frames, and compare the block with its resting values. Several effects may share the
 * block within a test, so each has to give it back unchanged for the next to start correctly.
 */
#include "engine/scene/screen.h"
#include "engine/ui/group.h"
#include "engine/ui/shape.h"
#include "support/engine_test.h"
#include "ui/framework/transitions/fade_transition.h"
#include "ui/framework/transitions/instant_transition.h"
#include "ui/framework/transitions/resize_transition.h"
#include "ui/framework/transitions/scale_transition.h"
#include "ui/framework/transitions/slide_transition.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;

class TransitionsTest : public EngineTest {
 protected:
  Node& block = Root().AddChild("Block").SetPosition({10, 20}).SetSize({400, 200});
  int calls = 0;
  const Callback count{this, [this] { ++calls; }};
};

TEST_F(TransitionsTest, ASlideStartsOffScreenAtEveryWindowSize) {
  block.Stretch();
  IPanelTransitionComponent* slides[] = {&block.Add<SlideFromRightTransitionComponent>({.rootBlock = block}),
                                         &block.Add<SlideFromBottomTransitionComponent>({.rootBlock = block})};
  for (const Vec2 window : {Vec2(234, 506), Vec2(1440, 3360)}) {
    Screen::Resize(window);
    for (IPanelTransitionComponent* slide : slides) {
      slide->PlayShowTransition(count);
      // The canvas is shrunk by one unit on every side, so a block that just touches the edge
      // still counts as off screen.
      EXPECT_FALSE(block.WorldBounds().Overlaps({Vec2(1), Screen::CanvasSize() - 1.0f}));
      RunFor(0.3);
      EXPECT_EQ(block.Position(), Vec2(0));
    }
  }
  // Two windows times two slides make four completions.
  EXPECT_EQ(calls, 4);
}

TEST_F(TransitionsTest, ASlideMayLeaveOnwardsAndIsBackAtRestWhenItCallsBack) {
  auto& slide = block.Add<SlideFromRightTransitionComponent>(
      {.rootBlock = block, .customOffScreenOffset = 1920, .hasBackwardTransition = false});
  slide.SetHideDuration(1);
  slide.SetHideEase(Ease::Linear);
  Vec2 atCallback{0};
  slide.PlayHideTransition({this, [&] { atCallback = block.Position(); }});
  RunFor(0.5);
  // With no backward transition the block leaves to the left. Halfway through a linear hide it has
  // covered half of 1920, which is 960.
  EXPECT_NEAR(block.Position().x, 10 - 960, 0.1);
  RunFor(0.5);
  // The position is captured inside the callback, so this proves the block was put back before the
  // callback ran, not merely some time after.
  EXPECT_EQ(atCallback, Vec2(10, 20));
}

TEST_F(TransitionsTest, AResizeHiddenMidwayShrinksFromThereAndRestoresItsSize) {
  auto& resize = block.Add<ResizeTransitionStrategy>(
      {.rootBlock = block, .startSizeMultiplier = {0.5f, 0.75f}, .maintainAspectRatio = true});
  // The hide below interrupts this show, whose callback must then not run at all.
  resize.PlayShowTransition({this, [] { FAIL(); }});
  // Keeping the aspect ratio applies 0.75 to both sides, giving 400 * 0.75 and 200 * 0.75. The
  // size is set at once, before any frame has run.
  EXPECT_EQ(block.Size(), Vec2(300, 150));
  RunFor(0.05);
  const Vec2 midway = block.Size();
  resize.PlayHideTransition(count);
  RunFrames();
  EXPECT_NEAR(block.Size().x, midway.x, 1);
  RunFor(0.3);
  EXPECT_EQ(calls, 1);
  // The size restored is the full one from before the show, not the midway size at which the hide
  // began.
  EXPECT_EQ(block.Size(), Vec2(400, 200));
}

TEST_F(TransitionsTest, AFadeTakesHalfASecondFromNothingAndAnInstantNone) {
  block.Add<FadeTransitionComponent>({.rootBlock = block}).PlayShowTransition(count);
  EXPECT_EQ(block.Get<Group>()->Opacity(), 0);
  // Half a second is 30 frames here, so the fade is still unfinished after 29 and completes on the
  // next.
  RunFrames(29);
  EXPECT_EQ(calls, 0);
  RunFrames();
  EXPECT_EQ(block.Get<Group>()->Opacity(), 1);
  block.Add<InstantTransitionComponent>({.rootBlock = block}).PlayHideTransition(count);
  // No frame has run since the call, so the instant transition reports back before it returns.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(block.IsActiveSelf());
}

TEST_F(TransitionsTest, ALeavingDialogTakesNoTapsAndWorksWhenShownAgain) {
  auto& scale = block.Add<ScaleTransitionComponent>({.rootBlock = block, .canvasGroup = &block.Add<Group>()});
  scale.PlayHideTransition(count);
  // Interaction is blocked as soon as the hide starts, and the later show has to lift that block
  // again.
  EXPECT_FALSE(Group::AllowsInteraction(block));
  RunFor(0.5);
  scale.PlayShowTransition(count);
  RunFor(0.5);
  EXPECT_TRUE(Group::AllowsInteraction(block));
  EXPECT_EQ(block.Scale(), Vec2(1));
  EXPECT_EQ(calls, 2);
}

TEST_F(TransitionsTest, HelpersComeHomeAndAFadeKeepsANewColour) {
  VexaTweenHelper::DoPositionPulse(block, {50, 0}, 0.4f, 1);
  RunFor(0.2);
  // Halfway through its 0.4 seconds the single pulse is at its full reach, 10 + 50.
  EXPECT_EQ(block.Position(), Vec2(60, 20));
  RunFor(0.2);
  VexaTweenHelper::AnimateUIBlockShake(block);
  RunFrames();
  EXPECT_NE(block.Position(), Vec2(10, 20));

  Shape& shape = block.Add<Shape>();
  VexaTweenHelper::DoFadeColor(shape, 0.5f, 1, Ease::Linear);
  // The recolouring ends at half a second while the fade runs for a full one. The fade must
  // therefore write only the alpha, or its later frames would bring the old colour back.
  VexaTweenHelper::DoColor(shape, Color::Black(), 0.5f, Ease::Linear);
  RunFor(1);
  EXPECT_EQ(shape.GetColor(), Color::Black().WithAlpha(0.5f));
  EXPECT_EQ(block.Position(), Vec2(10, 20));
}

}  // namespace
}  // namespace Brackenhold::Testing
