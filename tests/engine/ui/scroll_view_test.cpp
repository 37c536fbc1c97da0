/*
 * Drives a vertical scroll view with simulated fingers and the wheel, then reads where the content
 * node ends up. The content is 5000 high in a viewport of 1000, so it has 4000 to travel.
 */
#include "engine/ui/scroll_view.h"

#include "support/touch_test.h"

namespace Brackenhold::Testing {
namespace {

class ScrollViewTest : public TouchTest {
 protected:
  float Scrolled() const { return content.Position().y; }

  Node& viewport = AddBox(Root(), "List", {600, 1000});
  Node& content = viewport.AddChild("Content").Place(Anchor::kTop, {0, 0}, {600, 5000});
  ScrollView& view = viewport.Add<ScrollView>({.content = content});
  const Vec2 middle = viewport.WorldPosition();
};

TEST_F(ScrollViewTest, TheContentFollowsTheFingerOnItsAxisAndStaysWhereItWasRested) {
  Drag(middle, {100, 400});
  RunFor(1);
  EXPECT_EQ(content.Position(), Vec2(0, 400));
  // A value of 1 is the top, so after 400 of the 4000 it reads 1 - 400 / 4000 = 0.9.
  EXPECT_FLOAT_EQ(view.NormalizedPosition(kVertical), 0.9f);
}

TEST_F(ScrollViewTest, AFlingCoastsUntilAFingerCatchesIt) {
  PressAndSlide(middle, {0, 400});
  Release();
  RunFor(0.3);
  EXPECT_GT(Scrolled(), 700);

  const float caught = Scrolled();
  Press(middle);
  RunFor(0.3);
  EXPECT_EQ(Scrolled(), caught);
}

TEST_F(ScrollViewTest, PulledPastItsEndItResistsSpringsBackAndThenRests) {
  PressAndSlide(middle, {0, -450});
  EXPECT_THAT(Scrolled(), testing::AllOf(testing::Lt(-140), testing::Gt(-300)));
  Release();
  RunFor(1.5, 0.25);
  EXPECT_EQ(Scrolled(), 0);

  // Added once the content has settled, so a spring still creeping by tiny amounts would fail
  // here.
  view.onScrolled.Add([] { ADD_FAILURE() << "It moved"; });
  RunFrames(3);
}

TEST_F(ScrollViewTest, TheWheelStopsAtTheEndsAndShrunkenContentComesBackIntoView) {
  InputFeed::Wheel(middle, -100);
  RunFrames();
  EXPECT_EQ(view.NormalizedPosition(kVertical), 0);

  // At 300 the content is shorter than the viewport, and its top edge has to come back to the
  // viewport's.
  content.SetHeight(300);
  RunFor(1.5);
  EXPECT_EQ(content.WorldBounds().max.y, viewport.WorldBounds().max.y);
}

}  // namespace
}  // namespace Brackenhold::Testing
