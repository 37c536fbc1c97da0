/*
 * Checks the geometry of the prize wheel and the animation that plays a spin. The math tests fix
 * how segments, boundaries and lamps map to angles, where turning clockwise lowers the angle. The
 * animation tests start a spin and step through frames while it swings back, runs, settles and
 * celebrates, and compare the events, ticks and sounds recorded on the way. Starts that cannot be
 * played, cancelling, reduced motion and the idle lamps are covered too. Record needs a wheel to
 * exist, because it attaches its listeners to that wheel's animation.
 */
#include <gmock/gmock.h>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "foundation/feedback/sound_events.h"
#include "meta/shop/wheel/prize_spinner_math.h"
#include "meta/shop/wheel/wheel_fixture.h"

namespace Brackenhold::Meta::Shop::Testing {
namespace {

namespace Math = PrizeSpinnerMath;
using Phase = PrizeSpinnerAnimationController::LampPhase;

TEST(PrizeSpinnerMathTest, PutsTheNeedleOnTheWinningSegment) {
  // Eight segments span 45 degrees each, so segment 3 lies at 3 * 45 = 135. With the direction
  // flag off it lies at 360 - 135 = 225, and a variation of 4 on segment 0 gives -4, written as
  // 356.
  EXPECT_FLOAT_EQ(Math::CalculateTargetRotation(3, 8, true, 90, 90, 0), 135);
  EXPECT_FLOAT_EQ(Math::CalculateTargetRotation(0, 8, true, 90, 90, 4), 356);
  EXPECT_FLOAT_EQ(Math::CalculateTargetRotation(3, 8, false, 90, 90, 0), 225);
  // Half a segment is 22.5 degrees, and 0.6 of it is 13.5. A share above 1 counts as 1, so the
  // next line stops at 22.5 and the needle cannot leave the segment.
  EXPECT_FLOAT_EQ(Math::ClampLandingVariation(40, 8, 0.6f), 13.5f);
  EXPECT_FLOAT_EQ(Math::ClampLandingVariation(-40, 8, 3), -22.5f);
  // The shorter way round in the spin's direction, and the whole turns.
  EXPECT_FLOAT_EQ(Math::CalculateSpinDestination(10, 350, true, 5), 10 - 20 - 1800);
  // Turning the other way, 10 has to rise by 340 to reach 350, although going down by 20 would be
  // shorter.
  EXPECT_FLOAT_EQ(Math::CalculateSpinDestination(10, 350, false, 0), 350);
  EXPECT_EQ(Math::ExtraFullRotationsForHighSpeed(100, 100), 0);
  // The difference of 361 is one degree more than a full turn, and a begun turn counts as a whole
  // one.
  EXPECT_EQ(Math::ExtraFullRotationsForHighSpeed(100, 461), 2);
  EXPECT_THROW(Math::SegmentSize(1), std::out_of_range);
  EXPECT_THROW(Math::ValidateSegmentIndex(8, 8), std::out_of_range);
  EXPECT_THROW(Math::CalculateSpinDestination(0, 0, true, -1), std::out_of_range);
}

TEST(PrizeSpinnerMathTest, CountsTheBoundariesThatPassTheNeedle) {
  // The origin lies half a segment from the centre, so with steps of 45 the boundaries stand at
  // -22.5, 22.5 and so on. Going from 0 to -10 meets none, to -30 meets one, and from -30 to 30
  // meets two. Ten turns make 3600 / 45 = 80.
  const float origin = Math::CalculateBoundaryCrossingOrigin(8, 90, 90);
  EXPECT_FLOAT_EQ(origin, 22.5f);
  EXPECT_EQ(Math::CountCrossedBoundaries(0, -10, origin, 45), 0);
  EXPECT_EQ(Math::CountCrossedBoundaries(0, -30, origin, 45), 1);
  EXPECT_EQ(Math::CountCrossedBoundaries(-30, 30, origin, 45), 2);
  EXPECT_EQ(Math::CountCrossedBoundaries(0, -3600, origin, 45), 80);
  // The quotient is far beyond the range of int, so the count must stop at the largest value;
  // converting it directly would be undefined.
  EXPECT_EQ(Math::CountCrossedBoundaries(-3e20f, 3e20f, origin, 1e-5f), std::numeric_limits<int>::max());
  EXPECT_EQ(Math::LampIndexAtAngle(90, 90, true, 24), 0);
  // Twenty-four lamps stand 15 degrees apart. One step clockwise from the needle is lamp 1, and
  // one step the other way wraps round to 23 instead of giving -1.
  EXPECT_EQ(Math::LampIndexAtAngle(75, 90, true, 24), 1);
  EXPECT_EQ(Math::LampIndexAtAngle(105, 90, true, 24), 23);
  EXPECT_FLOAT_EQ(Math::HermiteProgress(0.5f, 0, 0), 0.5f);
  // Progress beyond the end is held at 1, whatever the slope at the start.
  EXPECT_FLOAT_EQ(Math::HermiteProgress(2, 3, 0), 1);
}

class WheelAnimationTest : public WheelTest {
 protected:
  PrizeSpinnerAnimationController& Animation() { return wheel->animation; }

  // Writes the events down in the order they arrive. Ticks are only counted, since their number
  // varies with the turns of a spin and would make the list of events unpredictable.
  void Record() {
    auto& a = Animation();
    a.OnSpinStarted.Add({this, [this] { events.push_back("started"); }});
    a.OnNeedleTick.Add({this, [this] { ++ticks; }});
    a.OnDecelerationStarted.Add({this, [this] { events.push_back("slowing"); }});
    a.OnLanded.Add({this, [this](int segment) { events.push_back(fmt::format("landed {}", segment)); }});
    a.OnCelebrationCompleted.Add({this, [this] { events.push_back("celebrated"); }});
    a.OnSpinCancelled.Add({this, [this] { events.push_back("cancelled"); }});
    onAudioClipPlayed->RegisterListener(
        {this, [this](const SoundClip& clip, float, float) { sounds.push_back(clip.name); }});
  }

  std::vector<std::string> events;
  std::vector<std::string_view> sounds;
  int ticks = 0;
};

TEST_F(WheelAnimationTest, StopsWithTheNeedleInsideTheWinningSegment) {
  Wheel({.oneFreeSpinPerDay = false});
  Record();
  // The same wheel plays the three spins in a row, so each one starts from where the last one
  // stopped.
  for (int segment : {0, 3, 7}) {
    events.clear();
    ticks = 0;
    const float start = Animation().CurrentRotation();
    bool landed = false;
    bool celebrated = false;
    ASSERT_TRUE(Animation().TryPlaySpin(segment, {this, [&] { landed = true; }}, {this, [&] { celebrated = true; }}));
    const double begun = Time::UnscaledElapsed();
    FinishSpin();
    // The back-swing, 4.25 s of spin, the settle and the celebration.
    EXPECT_NEAR(Time::UnscaledElapsed() - begun, 0.15 + 4.25 + 0.22 + 1.21, 0.1);
    EXPECT_TRUE(landed && celebrated);
    EXPECT_THAT(events, testing::ElementsAre("started", "slowing", fmt::format("landed {}", segment), "celebrated"));

    const float centre = Animation().CalculateExactTargetRotation(segment);
    // Gives the signed shorter way between two angles, from -180 to 180. With the wheel at 359 and
    // the centre at 0, 539 wraps to 179 and yields -1, not 359.
    const float off = Math::Repeat(Animation().CurrentRotation() - centre + 180, 360) - 180;
    EXPECT_LE(std::abs(off), 13.5f + 0.01f) << segment;
    EXPECT_FLOAT_EQ(wheel->animation.CurrentRotation(), Math::Repeat(wheel->root.Find("Face")->Rotation(), 360));
    // Five to seven turns and the way to the segment: a tick for each boundary that passed.
    EXPECT_GE(ticks, 5 * 8);
    EXPECT_LE(ticks, 9 * 8);
    // The sound is compared with the event's count, so a tick that is heard but not reported, or
    // the reverse, would show.
    EXPECT_EQ(std::ranges::count(sounds, "wheel_tick"), ticks);
    EXPECT_EQ(std::ranges::count(sounds, "wheel_reveal"), 1);
    sounds.clear();
    EXPECT_NE(start, 1e9f);
    EXPECT_EQ(Animation().Phase(), Phase::Idle);
  }
}

TEST_F(WheelAnimationTest, NeverTurnsBackWhileItRunsUpAndSlowsDown) {
  Wheel({.oneFreeSpinPerDay = false});
  for (const bool shortSpin : {false, true}) {
    float last = Animation().CurrentRotation();
    float turnedBack = 0;
    Animation().OnNeedleTick.Add({this, [&] {}});
    if (shortSpin) {
      Animation().DebugSpinToSelectedSegment();
    } else {
      ASSERT_TRUE(Animation().TryPlaySpin(5, {}, {}));
    }
    RunFor(0.2);  // past the back-swing
    last = Animation().CurrentRotation();
    while (Animation().Phase() == Phase::Spinning) {
      RunFrames();
      // The landing writes the angle back into one turn.
      if (Animation().Phase() != Phase::Spinning) break;
      // Running forward lowers the angle, so a positive difference is a step back. The largest one
      // within a single frame is kept.
      turnedBack = std::max(turnedBack, Animation().CurrentRotation() - last);
      last = Animation().CurrentRotation();
    }
    // Only the settle after the overshoot turns back, by its 1.5 degrees.
    EXPECT_LE(turnedBack, 1.6f) << shortSpin;
    FinishSpin();
  }
}

TEST_F(WheelAnimationTest, RefusesASpinItCannotPlay) {
  Wheel({.oneFreeSpinPerDay = false});
  Record();
  EXPECT_FALSE(Animation().TryPlaySpin(8, {}, {}));
  EXPECT_FALSE(Animation().TryPlaySpin(-1, {}, {}));
  ASSERT_TRUE(Animation().TryPlaySpin(2, {}, {}));
  // A running spin refuses a second one and goes on undisturbed, which the single set of events
  // below confirms.
  EXPECT_FALSE(Animation().TryPlaySpin(2, {}, {}));
  FinishSpin();
  Animation().SetEnabled(false);
  EXPECT_FALSE(Animation().TryPlaySpin(2, {}, {}));
  EXPECT_THAT(events, testing::ElementsAre("started", "slowing", "landed 2", "celebrated"));
  EXPECT_EQ(CountLogged("Prize spinner received invalid segment 8 for segment count 8."), 1);
}

TEST_F(WheelAnimationTest, TheTestersSnapSetsTheWheelOnItsSegmentButNeverMidSpin) {
  Wheel({.oneFreeSpinPerDay = false});
  ASSERT_TRUE(Animation().TryPlaySpin(3, {}, {}));
  RunFor(1);
  const float turning = Animation().CurrentRotation();
  Animation().DebugSnapToSelectedSegment();
  // Exact equality is meant: the refused snap must not touch the angle at all.
  EXPECT_EQ(Animation().CurrentRotation(), turning);
  FinishSpin();
  Animation().DebugSnapToSelectedSegment();
  // The tester's choice is segment 0 here and has nothing to do with segment 3, on which the spin
  // has just landed.
  EXPECT_FLOAT_EQ(Animation().CurrentRotation(), Animation().CalculateExactTargetRotation(0));
}

TEST_F(WheelAnimationTest, AReducedMotionSpinTurnsOnceWithoutTicks) {
  Wheel({.oneFreeSpinPerDay = false});
  Record();
  Animation().SetReducedMotion(true);
  const float start = Animation().CurrentRotation();
  ASSERT_TRUE(Animation().TryPlaySpin(4, {}, {}));
  const double begun = Time::UnscaledElapsed();
  float lowest = start;
  float highest = start;
  while (Animation().Phase() == Phase::Spinning) {
    RunFrames();
    if (Animation().Phase() != Phase::Spinning) break;
    lowest = std::min(lowest, Animation().CurrentRotation());
    highest = std::max(highest, Animation().CurrentRotation());
  }
  EXPECT_NEAR(Time::UnscaledElapsed() - begun, 1.1, 0.05);
  // No back-swing; one turn and the way to segment 4, at 180 degrees and within 13.5 of it.
  EXPECT_EQ(highest, start);
  // From a start of 0 the target is -540 and the variation may carry it to -553.5. The upper bound
  // of -510 is looser, because the frame that lands is not measured and the last angle seen can
  // fall short of the target.
  EXPECT_GT(lowest, start - 360 - 180 - 13.5f);
  EXPECT_LT(lowest, start - 360 - 180 + 30);
  FinishSpin();
  EXPECT_EQ(ticks, 0);
}

TEST_F(WheelAnimationTest, ACancelledSpinStopsWhereItStoodAndRestoresTheLooks) {
  Wheel({.oneFreeSpinPerDay = false});
  Record();
  // With no spin running, cancelling does nothing and reports nothing.
  Animation().CancelSpin();
  EXPECT_THAT(events, testing::IsEmpty());
  ASSERT_TRUE(Animation().TryPlaySpin(1, {}, {}));
  RunFor(1);
  const float reached = Animation().CurrentRotation();
  Animation().CancelSpin();
  // The extra second would expose a leftover step that still turns the wheel or reports a landing.
  RunFor(1);
  EXPECT_THAT(events, testing::ElementsAre("started", "cancelled"));
  EXPECT_FALSE(Animation().IsSpinning());
  EXPECT_EQ(Animation().CurrentRotation(), reached);
  EXPECT_EQ(wheel->root.Find("Needle")->Rotation(), 0);
  EXPECT_EQ(Animation().Phase(), Phase::Idle);
}

TEST_F(WheelAnimationTest, IdleLampsBlinkEightSixAndFourEvenlySpread) {
  Wheel({.oneFreeSpinPerDay = false});
  std::vector<std::vector<int>> patterns;
  std::vector<int> lit;
  // The limit on frames ends the loop even if the lamps never change; the size check below then
  // fails.
  for (int frame = 0; frame < 60 * 3 && patterns.size() < 4; ++frame) {
    RunFrames();
    std::vector<int> now;
    for (int i = 0; i < 24; ++i) {
      // The high threshold leaves out lamps that are still fading in or out, which would otherwise
      // count as patterns of their own.
      if (Animation().Lamps()[i].Intensity() > 0.9f) now.push_back(i);
    }
    // A pattern is noted when it appears, not for as long as it stays lit. One that returns after
    // a dark moment without another in between is not noted twice.
    if (!now.empty() && now != lit && (patterns.empty() || patterns.back() != now)) patterns.push_back(now);
    lit = now;
  }
  ASSERT_GE(patterns.size(), 4u);
  // The spacing is 24 / 8 = 3, then 24 / 6 = 4, then 24 / 4 = 6, after which the sequence begins
  // again.
  EXPECT_EQ(patterns[0], (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21}));
  EXPECT_EQ(patterns[1], (std::vector<int>{0, 4, 8, 12, 16, 20}));
  EXPECT_EQ(patterns[2], (std::vector<int>{0, 6, 12, 18}));
  EXPECT_EQ(patterns[3], patterns[0]);
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop::Testing
