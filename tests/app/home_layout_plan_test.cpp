/*
 * Checks the home page's layout arithmetic with plain numbers, without the engine fixture. Page
 * builds one set of measures, and the tests pass it with default settings to BottomReserve,
 * ContentScale and PlanHomeLayout. The last test works out each block's edges from the plan and
 * compares them with the tab bar and the screen, y growing upwards.
 */
#include "app/home/home_layout_plan.h"

#include <gtest/gtest.h>

namespace Brackenhold::Testing {
namespace {

using App::BottomReserve;
using App::ContentScale;
using App::HomeLayoutMeasures;
using App::HomeLayoutSettings;
using App::PlanHomeLayout;

/// The home page as it stands today: statistics and the game-mode block, over a tab bar 230 high.
HomeLayoutMeasures Page(Vec2 center) {
  return {.center = center, .contentWidth = 900, .stats = 398, .home = 528, .deckTop = 230};
}

TEST(HomeLayoutPlanTest, TheBottomReserveClearsTheTabBarAndMakesRoomForDuels) {
  const HomeLayoutSettings settings;
  HomeLayoutMeasures page = Page({1170, 2284});
  // The gap above the tab bar shrinks with the scale: 230 + 12 = 242.
  EXPECT_FLOAT_EQ(BottomReserve(settings, page, 0.5f), 230 + 24 * 0.5f);
  page.deckTop = 0;
  // Without a tab bar the reserve is 48, not the 24 that the gap alone would give.
  EXPECT_FLOAT_EQ(BottomReserve(settings, page, 1), 48);
  page.hasDuels = true;
  EXPECT_FLOAT_EQ(BottomReserve(settings, page, 1), 390);
}

TEST(HomeLayoutPlanTest, TheScaleFollowsTheShorterOfWidthAndHeight) {
  const HomeLayoutSettings settings;
  EXPECT_FLOAT_EQ(ContentScale(settings, Page({1170, 2284})), 1);
  EXPECT_FLOAT_EQ(ContentScale(settings, Page({1170, 1600})), 1600.0f / 2284);
  // Width is the tighter side here: 604 / 900 is about 0.67, while this height alone would allow
  // 1.
  EXPECT_FLOAT_EQ(ContentScale(settings, Page({700, 2284})), (700.0f - 96) / 900);
}

TEST(HomeLayoutPlanTest, AStackThatCannotFitEvenAtTheLeastScaleShrinksFurther) {
  const HomeLayoutSettings settings;
  HomeLayoutMeasures page = Page({1170, 700});
  const float total = page.stats + page.home + 2 * settings.verticalGap;
  // 700 - 96 - 206 leaves 398 for the stack. The bottom 48 is already in the 96, so it is taken
  // off the 254 to avoid counting it twice.
  const float fit = (700 - 2 * 48 - (230 + 24 - 48)) / total;
  // Holds the premise: with a fit above the minimum, the further shrinking would not be reached.
  ASSERT_LT(fit, settings.minimumContentScale);
  EXPECT_FLOAT_EQ(ContentScale(settings, page), fit);
}

TEST(HomeLayoutPlanTest, BlocksKeepTheirOrderAndNeverOverlapFromWideToTallPhones) {
  const HomeLayoutSettings settings;
  // Centre areas from a 3:4 tablet to a 9:21 phone, less the head-up display.
  for (const float height : {1300.0f, 1800.0f, 2080.0f, 2284.0f, 2500.0f, 2900.0f}) {
    const HomeLayoutMeasures page = Page({1170, height});
    const App::HomeLayoutPlan plan = PlanHomeLayout(settings, page);
    const float s = plan.scale;
    // homeY and statsY are centres, so half the scaled height on either side gives the edges.
    const float homeBottom = plan.homeY - page.home * s / 2;
    const float homeTop = plan.homeY + page.home * s / 2;
    const float statsBottom = plan.statsY - page.stats * s / 2;
    const float statsTop = plan.statsY + page.stats * s / 2;
    EXPECT_GE(homeBottom, page.deckTop) << height;
    EXPECT_GE(statsBottom, homeTop) << height;
    EXPECT_LE(statsTop, height) << height;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
