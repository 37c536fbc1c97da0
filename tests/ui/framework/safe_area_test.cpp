/*
 * Checks that the anchors and insets for a notched screen follow the screen's size, the
 * component's settings and a simulated device.
 */
#include "ui/framework/safe_area.h"

#include "engine/scene/screen.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;
using SafeAreaTest = EngineTest;

TEST_F(SafeAreaTest, TheFitterFollowsTheNotchItsSettingsAndASimulatedDevice) {
  Node& node = Root().AddChild("SafeArea").Stretch();
  auto& fitter = node.Add<SafeAreaFitter>({.ConformX = false, .Logging = true});
  Screen::Resize({1125, 2436}, {.left = 40, .top = 132, .bottom = 102});
  RunFrames(3);
  EXPECT_EQ(node.AnchorMin().x, 0);
  // The bottom anchor is 102 / 2436 and the top one (2436 - 132) / 2436. The left inset of 40 has
  // no effect while ConformX is off.
  EXPECT_NEAR(node.AnchorMin().y, 0.041872, 1e-5);
  EXPECT_NEAR(node.AnchorMax().y, 0.945813, 1e-5);
  // Three frames ran but two changes are logged, so an unchanged area is not applied again.
  EXPECT_EQ(CountLogged("New safe area applied to SafeArea"), 2);

  fitter.SetIgnoreBottom(true);
  RunFrames();
  EXPECT_EQ(node.AnchorMin().y, 0);

  *SafeAreaFitter::Sim = SafeAreaFitter::SimDevice::Pixel3XL_LSR;
  RunFrames();
  EXPECT_NEAR(node.AnchorMax().y, 0.942230, 1e-5);
}

TEST_F(SafeAreaTest, TheTopInsetIsInTheParentsOwnUnits) {
  Screen::Resize({585, 1266}, {.top = 50});
  Node& parent = Root().AddChild("Parent").Place(Anchor::kTop, {0, 0}, {500, 500}).SetScale(2);
  const Node& toast = parent.AddChild("Toast");
  EXPECT_NEAR(SafeAreaInsets::Top(toast), 50, 0.01);
  parent.SetPosition({0, -150});
  // The parent's top now lies below the inset, and the result stops at 0 instead of turning
  // negative.
  EXPECT_EQ(SafeAreaInsets::Top(toast), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
