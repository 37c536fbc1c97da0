#include "meta/tutorial/views/guide_clearance.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brackenhold::Testing {
namespace {

using Meta::Tutorial::Clearing;
using Meta::Tutorial::ClearingShift;

Rect Box(float left, float bottom, float width, float height) {
  return {{left, bottom}, {left + width, bottom + height}};
}

// A guide 400 high in the middle of a room 2000 high; what it must leave readable lies in its way or beside it.
TEST(GuideClearanceTest, TheGuideMovesToTheNearestPlaceThatCoversNothingItMustLeaveReadable) {
  const Rect guide = Box(100, 800, 900, 400);
  const Rect room = Box(0, 0, 1170, 2000);
  const struct {
    const char* what;
    std::vector<Rect> keepClear;
    float shift;
  } cases[] = {
      {"nothing to clear", {}, 0},
      {"a title beside it, not in its way", {Box(1050, 900, 100, 100)}, 0},
      {"a title across its upper edge: it moves down", {Box(300, 1100, 400, 200)}, 1100 - 24 - 1200},
      {"a number across its lower edge: it moves up", {Box(300, 700, 400, 200)}, 900 + 24 - 800},
      {"a title and a button too close for it between them: above both",
       {Box(300, 1100, 400, 100), Box(300, 600, 400, 300)},
       1200 + 24 - 800},
      {"no room above: below, even though it is farther", {Box(300, 1000, 400, 1000)}, 1000 - 24 - 1200},
  };
  for (const auto& each : cases) {
    const Clearing place = ClearingShift(guide, each.keepClear, room, 24);
    EXPECT_FLOAT_EQ(place.shift, each.shift) << each.what;
    EXPECT_TRUE(place.clear) << each.what;
  }
}

// Where the guide stands now wins while it covers nothing there, so that it never moves under a waiting finger; once
// something comes in its way, it looks for the place nearest to its own again.
TEST(GuideClearanceTest, AGuideThatStandsClearStaysWhereItStands) {
  const Rect guide = Box(100, 800, 900, 400);
  const Rect room = Box(0, 0, 1170, 2000);
  EXPECT_FLOAT_EQ(ClearingShift(guide, {}, room, 24, -300).shift, -300) << "what sent it there has gone";
  const std::vector<Rect> comingIn{Box(300, 400, 400, 200)};
  EXPECT_FLOAT_EQ(ClearingShift(guide, comingIn, room, 24, -300).shift, 0) << "back to its own place, which is clear";
  EXPECT_FLOAT_EQ(ClearingShift(guide, {}, room, 24, 5000).shift, 0) << "out of its room";
}

TEST(GuideClearanceTest, WithNoPlaceClearTheGuideCoversTheLeastItCanAndStaysInItsRoom) {
  const Rect guide = Box(100, 800, 900, 400);
  const Rect room = Box(0, 600, 1170, 1000);
  // A title at the top and a button below leave it 300 between them: it rests under the title, over the button.
  const std::vector<Rect> keepClear{Box(300, 1400, 400, 200), Box(300, 800, 400, 300)};
  const Clearing place = ClearingShift(guide, keepClear, room, 24);
  EXPECT_FALSE(place.clear);
  const float shift = place.shift;
  const Rect moved{guide.min + Vec2(0, shift), guide.max + Vec2(0, shift)};
  EXPECT_GE(moved.min.y, room.min.y);
  EXPECT_LE(moved.max.y, room.max.y);
  EXPECT_FALSE(moved.Overlaps(keepClear[0])) << "the title stays readable";
  EXPECT_FLOAT_EQ(shift, 1400 - 24 - 1200);

  const Clearing tall = ClearingShift(Box(100, 0, 900, 2000), keepClear, room, 24);
  EXPECT_FLOAT_EQ(tall.shift, 0) << "taller than its room";
  EXPECT_FALSE(tall.clear) << "taller than its room";
}

}  // namespace
}  // namespace Brackenhold::Testing
