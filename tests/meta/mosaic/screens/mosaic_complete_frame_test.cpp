/*
 * Plays the assembly of the frame around a finished picture frame by frame, and checks the turns
 * of its sides, their snaps and the state they are left in. Side makes a piece at an edge, Make
 * wires the pieces and records the time of each snap, and Run advances the frames along with the
 * test's own clock. Sides must exist before Make is called, as the wiring takes pointers to them.
 * The later cases cover sides that are missing, an assembly stopped midway, and hiding and showing
 * at once.
 */
#include "meta/mosaic/screens/views/mosaic_complete_frame.h"

#include <gmock/gmock.h>

#include "engine/ui/shape.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Mosaic;

class MosaicCompleteFrameTest : public EngineTest {
 protected:
  Node& Side(const char* name, Vec2 anchor, Vec2 position) {
    Node& side = frameNode->AddChild(name);
    // Both anchors are the same point, so the side keeps its size and its position is an offset
    // from that point on the frame's edge.
    side.SetAnchors(anchor, anchor).SetPosition(position).SetSize({100, 20});
    side.Add<Shape>();
    return side;
  }

  MosaicCompleteFrame& Make(MosaicCompleteFrame::Wiring wiring) {
    wiring.frameSnapSound = SoundClip{"frame_snap"};
    wiring.onFrameSnapSoundPlayed = &snaps;
    // Snaps are observed through the event, so no sound has to be heard for a test to count and
    // time them.
    snaps.RegisterListener({this, [this](const SoundClip&, float, float) { snapTimes.push_back(elapsed); }});
    return frameNode->Add<MosaicCompleteFrame>(std::move(wiring));
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrameSeconds) {
      RunFrames();
      // The time is added after the frame, so a snap is stamped with the time at which its frame
      // began. The tests compare differences, where this shift cancels out.
      elapsed += kFrameSeconds;
    }
  }

  Node* frameNode = &Root().AddChild("Frame");
  GameEventAudioClipFloatFloat snaps;
  std::vector<double> snapTimes;
  double elapsed = 0;
};

TEST_F(MosaicCompleteFrameTest, TheSidesArriveInTurnEachWithItsSnapAndSettleInPlace) {
  Node& top = Side("Top", {0.5f, 1}, {0, 10});
  Node& right = Side("Right", {1, 0.5f}, {10, 0});
  Node& bottom = Side("Bottom", {0.5f, 0}, {0, -10});
  Node& left = Side("Left", {0, 0.5f}, {-10, 0});
  // Swapped on purpose: the side at the right still comes from the right.
  MosaicCompleteFrame& frame = Make({.upPart = &top, .downPart = &bottom, .rightPart = &left, .leftPart = &right});
  // Turns and directions follow where a side stands, not the name it was wired under: the piece at
  // the right has the second turn, and the last part moves in from the left.
  EXPECT_EQ(frame.Parts()[1]->Rect, &right);
  EXPECT_EQ(frame.Parts()[3]->Direction, Vec2(-1, 0));

  int completed = 0;
  frame.AnimateAssembly({this, [&] { ++completed; }});
  RunFrames();
  EXPECT_TRUE(top.IsActiveSelf());
  EXPECT_FALSE(bottom.IsActiveSelf());  // its turn comes two staggers later
  EXPECT_GT(right.Position().x, 10);    // outside its place

  Run(2);
  EXPECT_EQ(completed, 1);
  ASSERT_EQ(snapTimes.size(), 4u);
  // Snaps can fall only on whole frames, hence the margin of 0.04 around the stagger of 0.24
  // seconds.
  for (std::size_t i = 1; i < snapTimes.size(); ++i) EXPECT_NEAR(snapTimes[i] - snapTimes[i - 1], 0.24, 0.04);
  for (Node* side : {&top, &right, &bottom, &left}) {
    EXPECT_TRUE(side->IsActiveSelf());
    EXPECT_EQ(side->Scale(), Vec2(1, 1));
    EXPECT_EQ(side->Rotation(), 0);
  }
  // The side ends at the very offset it was given at the start, and the frame's pulse has gone
  // back to full size.
  EXPECT_EQ(right.Position(), Vec2(10, 0));
  EXPECT_EQ(frameNode->Scale(), Vec2(1, 1));
}

TEST_F(MosaicCompleteFrameTest, MissingSidesTakeNoTurn) {
  Node& top = Side("Top", {0.5f, 1}, {0, 10});
  Node& bottom = Side("Bottom", {0.5f, 0}, {0, -10});
  // A strength of zero turns off the pulse at the end.
  MosaicCompleteFrame& frame = Make({.upPart = &top, .downPart = &bottom, .completionPulseStrength = 0});
  frame.AnimateAssembly();
  Run(1.5);
  ASSERT_EQ(snapTimes.size(), 2u);
  // The missing right side leaves no gap: the bottom snaps 0.24 seconds after the top, where an
  // empty turn between them would make it 0.48.
  EXPECT_NEAR(snapTimes[1] - snapTimes[0], 0.24, 0.04);
  EXPECT_EQ(frameNode->Scale(), Vec2(1, 1));
}

TEST_F(MosaicCompleteFrameTest, WithoutSidesTheAssemblyEndsAtOnceWithoutAPulse) {
  MosaicCompleteFrame& frame = Make({});
  int completed = 0;
  frame.AnimateAssembly({this, [&] { ++completed; }});
  Run(0.1);
  // The callback still comes, and once, so a caller that waits for the end is not left waiting
  // when there are no sides.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(frameNode->IsActiveSelf());
  EXPECT_EQ(frameNode->Scale(), Vec2(1, 1));
}

TEST_F(MosaicCompleteFrameTest, StoppingLeavesTheSidesAndCallsNothing) {
  Node& top = Side("Top", {0.5f, 1}, {0, 10});
  MosaicCompleteFrame& frame = Make({.upPart = &top});
  int completed = 0;
  frame.AnimateAssembly({this, [&] { ++completed; }});
  // Long enough for the side to be on its way, but too short for the assembly to finish.
  Run(0.1);
  const Vec2 where = top.Position();
  frame.StopAnimation();
  Run(1);
  EXPECT_EQ(completed, 0);
  // Stopping freezes the side where it was and does not move it to its place; the callback is
  // dropped, not called early.
  EXPECT_EQ(top.Position(), where);
  EXPECT_EQ(frameNode->Scale(), Vec2(1, 1));

  frame.HideInstantly();
  EXPECT_FALSE(frameNode->IsActiveSelf());
  EXPECT_FALSE(top.IsActiveSelf());
  frame.TurnOnInstantly();
  EXPECT_TRUE(top.IsActiveSelf());
  // Showing at once puts the side in its proper place, even though the stopped assembly had left
  // it elsewhere.
  EXPECT_EQ(top.Position(), Vec2(0, 10));
}

}  // namespace
}  // namespace Brackenhold::Testing
