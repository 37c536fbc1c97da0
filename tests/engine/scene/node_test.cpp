/*
 * Checks node layout against window sizes, and world placement across a change of parent, with
 * positions compared to within a hundredth of a unit.
 */
#include "engine/scene/screen.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using NodeTest = EngineTest;

MATCHER_P(IsNear, point, "") { return glm::distance(arg, point) < 0.01f; }

TEST_F(NodeTest, AnchoredNodesFollowTheWindow) {
  Node& body = Root().AddChild("Body").Stretch({.left = 10, .right = 20, .top = 30, .bottom = 40});
  Node& corner = body.AddChild("Corner").Place(Anchor::kTopRight, {-5, -5}, {50, 60});

  Screen::Resize({585, 1300});
  EXPECT_THAT(body.Size(), IsNear(Vec2(1140, 2530)));
  // The canvas is 1170 by 2600 here, with y upwards. Body's right edge is 1170 - 20 = 1150, so the
  // corner starts at 1150 - 5 - 50 = 1095; its top is 2570, giving 2570 - 5 - 60 = 2505.
  EXPECT_THAT(corner.WorldBounds().min, IsNear(Vec2(1095, 2505)));

  Screen::Resize({1560, 2080});
  EXPECT_THAT(Root().Size(), IsNear(Vec2(1170, 2080)));
  EXPECT_THAT(Screen::PixelToCanvas({195, 0}), IsNear(Vec2(0, 0)));
}

TEST_F(NodeTest, ReparentingCanKeepThePlaceOnScreen) {
  Node& from = Root().AddChild("From").SetPosition({100, 50}).SetScale(2).SetRotation(30);
  Node& to = Root().AddChild("To").SetSize({300, 200}).SetScale(0.5f).SetRotation(-45);
  Node& card = from.AddChild("Card").Stretch(Insets::All(10)).SetScale({-1, 1});
  const auto before = card.WorldCorners();

  card.SetParent(to, Keep::WorldPlacement);
  EXPECT_EQ(Root().Find("To/Card"), &card);
  for (int corner = 0; corner < 4; ++corner) EXPECT_THAT(card.WorldCorners()[corner], IsNear(before[corner]));
  // The card is now under "To", so this would close a loop of parents.
  EXPECT_THROW(to.SetParent(card), std::logic_error);
}

}  // namespace
}  // namespace Brackenhold::Testing
