/*
 * Measures the meshes of the wheel and its spokes corner by corner, and the turn of the prizes
 * laid on the wheel. A test adds a graphic to a square node, runs frames so that its mesh is
 * built, then reads the vertices relative to the node's centre. Angles are in degrees,
 * counter-clockwise from the right, so later segments lie at smaller angles. The checks pick quads
 * and corners by index, so drawing the same picture in another order fails them.
 */
#include <gmock/gmock.h>

#include <array>
#include <cmath>

#include "meta/shop/services/wheel/prize_spinner_divider_graphic.h"
#include "meta/shop/services/wheel/prize_spinner_reward_slot_view.h"
#include "meta/shop/services/wheel/prize_spinner_wheel_graphic.h"
#include "meta/shop/wheel/wheel_fixture.h"

namespace Brackenhold::Meta::Shop::Testing {
namespace {

using Brackenhold::Testing::EngineTest;

float AngleOf(Vec2 point) { return std::atan2(point.y, point.x) * 180 / 3.14159265f; }

class WheelGraphicsTest : public EngineTest {
 protected:
  Node& Square(float size) {
    Node& node = Root().AddChild("Graphic");
    node.SetSize(Vec2(size));
    return node;
  }
};

TEST_F(WheelGraphicsTest, DrawsTwelveSlicesASegmentWithSegmentZeroStraightUp) {
  auto& wheel = Square(1024).Add<PrizeSpinnerWheelGraphic>();
  RunFrames();
  // Quads come segment by segment, two a slice, the hub's first: segment 2 starts at 2 * 24 = 48,
  // and 48 + 10 is the hub piece of its slice 5. That slice ends at 22.5 - 6 * 3.75 = 0 degrees,
  // the segment's middle.
  const auto& quads = wheel.GetMesh().Quads();
  // A slice is the hub's triangle and the ring's quad.
  ASSERT_EQ(quads.size(), 8u * 12 * 2);
  float outermost = 0;
  for (const auto& quad : quads) {
    for (const MeshVertex& vertex : quad) outermost = std::max(outermost, glm::length(vertex.position));
  }
  EXPECT_NEAR(outermost, 372, 0.01);
  // The first slice of segment 0 starts half a segment counter-clockwise of straight up.
  EXPECT_NEAR(AngleOf(quads[0][1].position), 90 + 22.5f, 0.01);
  // Segment 2's middle slice points to the right.
  EXPECT_NEAR(AngleOf(quads[2 * 24 + 10][2].position), 0, 0.01);
  // The ring's quad goes round its outline: in and out at the slice's start, out and in at its end.
  const auto& ring = quads[1];
  const std::array<float, 4> radii{372 * 0.45f, 372, 372, 372 * 0.45f};
  for (std::size_t corner = 0; corner < 4; ++corner) {
    EXPECT_NEAR(glm::length(ring[corner].position), radii[corner], 0.01) << corner;
  }
  EXPECT_NEAR(AngleOf(ring[1].position), 90 + 22.5f, 0.01);
  EXPECT_NEAR(AngleOf(ring[2].position), 90 + 22.5f - 45.f / 12, 0.01);
}

TEST_F(WheelGraphicsTest, KeepsBetweenTwoAndThirtyTwoSegmentsAndShadesWhiteWithoutColours) {
  // A count out of range is clamped, not refused: 40 becomes 32 and 1 becomes 2.
  EXPECT_EQ(
      Square(100).Add<PrizeSpinnerWheelGraphic>(PrizeSpinnerWheelGraphic::Wiring{.segmentCount = 40}).SegmentCount(),
      32);
  EXPECT_EQ(
      Square(100).Add<PrizeSpinnerWheelGraphic>(PrizeSpinnerWheelGraphic::Wiring{.segmentCount = 1}).SegmentCount(), 2);
  auto& plain = Square(100).Add<PrizeSpinnerWheelGraphic>(PrizeSpinnerWheelGraphic::Wiring{.segmentColors = {}});
  RunFrames();
  const auto& first = plain.GetMesh().Quads()[0];
  EXPECT_EQ(first[0].color, Color::White());
  // The rim is white moved 16% towards a dark tint: red 1 - 0.79 * 0.16 = 0.8736, blue 1 - 0.68 *
  // 0.16 = 0.8912.
  const Color rim = plain.GetMesh().Quads()[1][1].color;
  EXPECT_NEAR(rim.r, 1 + (0.21f - 1) * 0.16f, 1e-5);
  EXPECT_NEAR(rim.b, 1 + (0.32f - 1) * 0.16f, 1e-5);
}

TEST_F(WheelGraphicsTest, SpokesRunFromTheHubCapToTheRimWithARivetAtTheEnd) {
  auto& wheel = Square(1024).Add<PrizeSpinnerWheelGraphic>();
  auto& spokes = Square(1024).Add<PrizeSpinnerDividerGraphic>({.wheel = &wheel});
  RunFrames();
  EXPECT_FLOAT_EQ(spokes.SpokeStart(), 92);
  const auto& quads = spokes.GetMesh().Quads();
  // Per spoke four bars and three discs of sixteen sides, two a quad.
  ASSERT_EQ(quads.size(), 8u * (4 + 3 * 8));
  // Corners 0 and 1 lie at the hub end, 2 and 3 at the rim end, so a pair's midpoint is on the
  // spoke's axis. The first spoke parts segments 0 and 1, at 90 - 22.5 = 67.5 degrees.
  const auto& ink = quads[0];
  const Vec2 end = (ink[2].position + ink[3].position) / 2.f;
  EXPECT_NEAR(glm::length(end), 369, 0.01);
  EXPECT_NEAR(AngleOf(end), 67.5f, 0.01);
  EXPECT_NEAR(glm::length(ink[2].position - ink[3].position), 17, 0.01);
  // The outer rivet in ink, from its middle round two of its sixteen sides.
  const auto& rivet = quads[4];
  EXPECT_NEAR(glm::length(rivet[0].position - end), 0, 0.01);
  for (std::size_t corner = 1; corner < 4; ++corner) {
    EXPECT_NEAR(glm::length(rivet[corner].position - end), 9, 0.01) << corner;
    EXPECT_NEAR(AngleOf(rivet[corner].position - end), 22.5f * static_cast<float>(corner - 1), 0.01) << corner;
  }
}

TEST_F(WheelGraphicsTest, SpokesFollowTheHubCapAsItGrows) {
  auto& wheel = Square(1024).Add<PrizeSpinnerWheelGraphic>();
  Node& cap = Square(256);
  auto& spokes = Square(1024).Add<PrizeSpinnerDividerGraphic>({.wheel = &wheel, .centerCap = &cap});
  RunFrames();
  // Half the cap's 256 times 0.71875 is 92, the same start as without a cap; at scale 2 it is 184.
  // The mesh has to follow too, though the spokes' own node has not changed.
  EXPECT_FLOAT_EQ(spokes.SpokeStart(), 128 * 0.71875f);
  cap.SetScale(2);
  RunFrames();
  EXPECT_FLOAT_EQ(spokes.SpokeStart(), 256 * 0.71875f);
  const Vec2 start = (spokes.GetMesh().Quads()[0][0].position + spokes.GetMesh().Quads()[0][1].position) / 2.f;
  EXPECT_NEAR(glm::length(start), 256 * 0.71875f, 0.01);
}

class WheelSlotTest : public WheelTest {};

TEST_F(WheelSlotTest, EachPrizeFacesAwayFromTheHub) {
  Wheel({.oneFreeSpinPerDay = false});
  Node& face = *wheel->root.Find("Face");
  for (Node* child : face.Children()) {
    if (child->Name() != "Prize") continue;
    const Vec2 out = child->LocalPosition();
    // A prize straight up has rotation 0, one to the right -90. The remainder drops whole turns,
    // so 270 and -90 count as equal.
    EXPECT_NEAR(std::remainder(child->Rotation() - (AngleOf(out) - 90), 360.f), 0, 0.02) << child->Path();
  }
  Node& slot = *face.Find("Prize");
  // In the hub's middle there is no way outwards, so the slot has to keep the rotation it had.
  slot.SetLocalPosition({0, 0});
  const float kept = slot.Rotation();
  RunFrames();
  EXPECT_EQ(slot.Rotation(), kept);
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop::Testing
