#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

constexpr double kLongest = Runtime::kLongestIdleWait;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr double kDecorative = 1 / Runtime::kDecorativeFrameRate;

/// The wait of a loop whose only motion is a decorative loop: until its next calm step, which frames at the screen's
/// rate bring nearer.
bool WaitsForACalmStep(double idle) { return idle > 0 && idle <= kDecorative + 1e-9; }

/// Moves its node a little in every tick, as particles do, for as long as it is on.
class Drifter final : public Component {
 public:
  bool isOn = true;

 private:
  void Tick() override {
    if (isOn) GetNode().SetPosition(GetNode().Position() + Vec2(1, 0));
  }
};

/// Counts its ticks and late ticks.
class Ticker final : public Component {
 public:
  int ticks = 0;
  int lateTicks = 0;

 private:
  void Tick() override { ++ticks; }
  void LateTick() override { ++lateTicks; }
};

class IdleFramesTest : public EngineTest {
 protected:
  IdleFramesTest() { RunFrames(2); }

  /// Runs frames as the desktop's loop does, each after the wait that the one before asked for and never sooner than
  /// the screen's rate. Gives how many of them came at that rate.
  int FramesAtTheFullRate(int frames) {
    int atFullRate = 0;
    for (int frame = 0; frame < frames; ++frame) {
      const double wait = std::max(IdleSeconds(), kFrameSeconds);
      atFullRate += wait == kFrameSeconds;
      RunFor(wait, wait);
    }
    return atFullRate;
  }

  Node& node = Root().AddChild("Node");
};

TEST_F(IdleFramesTest, AStillScreenLetsTheLoopWaitAsLongAsItMay) {
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kUnbounded);
  node.SetPosition({10, 0});
  EXPECT_EQ(IdleSeconds(), 0);
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kUnbounded);
  node.SetPosition({10, 0});  // No change, so no frame.
  EXPECT_EQ(IdleSeconds(), kUnbounded);
}

TEST_F(IdleFramesTest, OnlyAComponentThatTicksInEveryFrameBoundsTheWait) {
  node.Add<Label>({.text = "Still"});
  RunFrames(3);
  EXPECT_EQ(IdleSeconds(), kUnbounded) << "a graphic has no ticks";

  Ticker& ticker = Root().AddChild("Ticker").Add<Ticker>();
  RunFrames(2);
  EXPECT_EQ(IdleSeconds(), kLongest);
  ticker.SetEnabled(false);
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kUnbounded) << "disabled";
  ticker.SetEnabled(true);
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kLongest);

  ticker.SetTicking(false);
  const int ticks = ticker.ticks;
  RunFor(1);
  EXPECT_EQ(IdleSeconds(), kUnbounded);
  EXPECT_FALSE(ticker.IsTicking());
  EXPECT_EQ(ticker.ticks, ticks);
  ticker.SetTicking(true);
  EXPECT_EQ(IdleSeconds(), 0) << "switched on, it ticks in the next frame";
  RunFrames();
  EXPECT_EQ(ticker.ticks, ticks + 1);
  EXPECT_EQ(ticker.lateTicks, ticker.ticks);
  EXPECT_EQ(IdleSeconds(), kLongest);
}

TEST_F(IdleFramesTest, TicksAskedForLaterWakeTheLoopAtTheirTimeAndNotBefore) {
  Ticker& ticker = Root().AddChild("Ticker").Add<Ticker>();
  RunFrames(2);
  ticker.TickAgainIn(0.25);
  const int ticks = ticker.ticks;
  EXPECT_NEAR(IdleSeconds(), 0.25, 1e-6);

  // Frames as the desktop's loop runs them: the wait ends when the ticks are due.
  int frames = 0;
  const double start = Time::RealtimeSinceStartup();
  while (ticker.ticks == ticks && frames < 100) {
    const double wait = std::max(IdleSeconds(), kFrameSeconds);
    RunFor(wait, wait);
    ++frames;
  }
  EXPECT_EQ(frames, 1);
  EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 0.25, 1e-6);
  EXPECT_EQ(ticker.ticks, ticks + 1);
  EXPECT_EQ(IdleSeconds(), kLongest) << "ticking in every frame again";

  // Frames that come sooner for something else leave them waiting, and the wait goes on to their time.
  ticker.TickAgainIn(0.5);
  RunFor(0.45);
  EXPECT_EQ(ticker.ticks, ticks + 1);
  EXPECT_NEAR(IdleSeconds(), 0.05, kFrameSeconds);
  RunFor(0.1);
  EXPECT_GT(ticker.ticks, ticks + 1);
}

TEST_F(IdleFramesTest, ACallLaterThanAStallsStepComesAtItsTimeInTheFrameAfterOneSleep) {
  Component& caller = node.Add<Ticker>();
  caller.SetTicking(false);
  RunFrames();
  bool called = false;
  caller.CallLater(3, {&caller, [&] { called = true; }});
  const std::int64_t framesBefore = Time::FrameCount();
  const double start = Time::RealtimeSinceStartup();
  const double waited = LoopOf(*this).RunUntil([&] { return called; }, 60);
  EXPECT_TRUE(called);
  EXPECT_EQ(Time::FrameCount() - framesBefore, 1) << "the frame after the sleep moves the scaled clock by all of it";
  EXPECT_NEAR(waited, 3, 1e-6);
  EXPECT_NEAR(Time::RealtimeSinceStartup() - start, 3, 1e-6);
}

TEST_F(IdleFramesTest, TheScaledClockTakesAllOfASleepThatTheLoopChoseButAThirdOfASecondOfAStall) {
  constexpr double kStall = 1.0 / 3;
  // A motion that a stall breaks into goes on from where it was.
  Tweens::PositionX(node).To(100, 1).SetEase(Ease::Linear);
  RunFor(0.5);
  const float before = node.Position().x;
  ASSERT_EQ(LoopWaitSeconds(), 0) << "moving";
  RunFor(5, 5);
  EXPECT_NEAR(node.Position().x, before + 100 * kStall, 0.01);
  RunFor(1);

  // The loop slept for a delayed call, and the frame came 8 s later still: the call, and a third of the stall.
  bool called = false;
  Tweens::DelayedCall(this, 2, {this, [&called] { called = true; }});
  ASSERT_NEAR(LoopWaitSeconds(), 2, 1e-6);
  RunFor(10, 10);
  EXPECT_TRUE(called);
  EXPECT_NEAR(Time::Delta(), 2 + kStall, 1e-5);
  EXPECT_NEAR(Time::UnscaledDelta(), 10, 1e-5);

  // The sleep counts for the frame after it alone; a wait for input alone leaves nothing of the scaled clock due.
  RunFor(10, 10);
  EXPECT_NEAR(Time::Delta(), kStall, 1e-6);
  ASSERT_EQ(LoopWaitSeconds(), kUnbounded);
  RunFor(10, 10);
  EXPECT_NEAR(Time::Delta(), kStall, 1e-6);
}

TEST_F(IdleFramesTest, TicksThatWaitForATimeComeBackWhenTheWallClockIsSet) {
  Ticker& timed = Root().AddChild("Timed").Add<Ticker>();
  Ticker& off = Root().AddChild("Off").Add<Ticker>();
  RunFrames(2);
  timed.TickAgainIn(3600);
  off.SetTicking(false);
  const int ticks = timed.ticks;
  const int offTicks = off.ticks;
  clock->SetUtcTicks(clock->UtcTicks() + 600 * TimeSpan::kTicksPerSecond);
  RunFrames();
  EXPECT_EQ(timed.ticks, ticks + 1) << "its time was worked out from a clock that has moved";
  EXPECT_EQ(off.ticks, offTicks) << "it waits to be switched on";
}

TEST_F(IdleFramesTest, ATweenAsksForFramesWhileItPlaysAndNoneOnceItHasEnded) {
  Tweens::PositionX(node).To(100, 0.5f);
  EXPECT_EQ(IdleSeconds(), 0);
  RunFor(0.25);
  EXPECT_EQ(IdleSeconds(), 0);
  RunFor(0.3);
  EXPECT_EQ(node.Position().x, 100);
  EXPECT_EQ(IdleSeconds(), kUnbounded);

  const Tween breathing = Tweens::Scale(node).To(Vec2(1.05f), 1).SetLoops(Tween::kForever, Loop::Yoyo);
  RunFor(3);
  EXPECT_EQ(IdleSeconds(), kDecorative);
  breathing.Pause();
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kUnbounded);
  breathing.Kill();
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kUnbounded);
}

TEST_F(IdleFramesTest, ADecorativeLoopAloneTakesFramesAtTheCalmRateAndAnyOtherMotionBringsTheFullRateBack) {
  const Tween breathing =
      Tweens::Scale(node).To(Vec2(1.05f), 1).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, Loop::Yoyo);
  // At the calm rate it swings as far, in step with the clock: 0.6 s of the eased second.
  RunFor(0.6, kDecorative);
  EXPECT_NEAR(node.Scale().x, 1 + 0.05 * (1 - std::cos(0.6 * std::numbers::pi)) / 2, 1e-4);
  EXPECT_EQ(IdleSeconds(), kDecorative);

  const auto idleWith = [this](const Tween& other) {
    RunFrames();
    const double idle = IdleSeconds();
    other.Kill();
    return idle;
  };
  EXPECT_EQ(idleWith(Tweens::PositionX(node).To(50, 1)), 0) << "a motion that goes somewhere";
  EXPECT_EQ(idleWith(Tweens::Rotation(node).By(360, 1).SetLoops(Tween::kForever, Loop::Incremental)), 0)
      << "a spinner, which turns on and on";
  EXPECT_EQ(idleWith(Tweens::PositionY(node).By(5, 1).SetLoops(Tween::kForever, Loop::Yoyo).OnUpdate({this, [] {}})), 0)
      << "a swing that calls back on the way";
  RunFrames();
  EXPECT_TRUE(WaitsForACalmStep(IdleSeconds()));

  // What moves by ticks says so only by moving.
  Drifter& drifter = Root().AddChild("Drifter").Add<Drifter>();
  RunFrames(2);
  EXPECT_EQ(IdleSeconds(), 0);
  drifter.isOn = false;
  RunFrames();
  EXPECT_TRUE(WaitsForACalmStep(IdleSeconds()));
}

TEST_F(IdleFramesTest, ADecorativeLoopMovesInCalmStepsWhileAnotherMotionTakesEveryFrame) {
  Node& other = Root().AddChild("Other");
  const Tween breathing =
      Tweens::Scale(node).To(Vec2(1.05f), 1).SetEase(Ease::Linear).SetLoops(Tween::kForever, Loop::Yoyo);
  Tweens::PositionX(other).To(100, 1);
  int breaths = 0;
  int moves = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const float scale = node.Scale().x;
    const float position = other.Position().x;
    RunFrames();
    breaths += node.Scale().x != scale;
    moves += other.Position().x != position;
  }
  EXPECT_EQ(moves, 12);
  EXPECT_EQ(breaths, 12 / std::lround(kDecorative / kFrameSeconds)) << "a step every few frames of the screen's rate";
  RunFor(0.5);
  EXPECT_NEAR(node.Scale().x, 1.035f, 0.003f) << "as far as the clock, 0.7 s into its 1 s swing";
}

TEST_F(IdleFramesTest, ABreathingLabelWaitsWithItsMotionAndTakesItsSharpRasterOnceAtRest) {
  node.Add<Label>({.text = "Journey"});
  const Tween breathing = Tweens::Scale(node).To(Vec2(1.05f), 1).SetLoops(Tween::kForever, Loop::Yoyo);
  RunFor(0.5, kDecorative);
  EXPECT_EQ(IdleSeconds(), kDecorative);
  breathing.Kill();
  RunFrames();
  // One frame that finds its size unchanged cannot tell a rest from a frame between two calm steps.
  EXPECT_TRUE(WaitsForACalmStep(IdleSeconds())) << "a calm wait first";
  EXPECT_EQ(FramesAtTheFullRate(2), 1) << "then the frame that finds it at rest";
  EXPECT_EQ(IdleSeconds(), kUnbounded) << "its sharp raster taken";
}

TEST_F(IdleFramesTest, ABreathingLabelWokenBetweenItsCalmStepsGoesBackToThem) {
  node.Add<Label>({.text = "Journey"});
  const Tween breathing = Tweens::Scale(node).To(Vec2(1.05f), 1).SetLoops(Tween::kForever, Loop::Yoyo);
  RunFor(0.5, kDecorative);
  // A frame between two steps, as an answer from the network or a timer of every second brings: the label's size has
  // not changed since the last, and the frame after it is the next step's.
  RunFrames();
  EXPECT_TRUE(WaitsForACalmStep(IdleSeconds()));
  EXPECT_EQ(FramesAtTheFullRate(40), 0) << "no frames at the screen's rate to find it at rest";
  EXPECT_EQ(IdleSeconds(), kDecorative);
}

TEST_F(IdleFramesTest, ASequenceBetweenItsStepsWakesTheLoopForItsNextStep) {
  int turns = 0;
  const double start = Time::UnscaledElapsed();
  const auto turn = [&] { return Tweens::Rotation(node).By(360, 0.2f).SetEase(Ease::OutCubic); };
  const Tween idle = Tweens::Sequence(this)
                         .Append(turn())
                         .AppendInterval(0.08f)
                         .AppendCallback({this, [&turns] { ++turns; }})
                         .SetLoops(Tween::kForever);
  RunFor(0.1);
  EXPECT_EQ(IdleSeconds(), 0) << "turning";
  RunFor(0.15);
  EXPECT_NEAR(IdleSeconds(), start + 0.28 - Time::UnscaledElapsed(), 1e-3) << "paused until its callback";
  RunFor(0.05);
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(IdleSeconds(), 0) << "turning again";

  // Eased as a whole, the pause falls elsewhere in time; back and forth, it runs the other way.
  idle.Kill();
  const auto paused = [this](Ease ease, int loops, Loop kind) {
    const Tween swing = Tweens::Sequence(this)
                            .Append(Tweens::PositionX(node).By(10, 0.1f))
                            .AppendInterval(1)
                            .SetEase(ease)
                            .SetLoops(loops, kind);
    RunFor(1.5);
    const double wait = IdleSeconds();
    swing.Kill();
    return wait;
  };
  EXPECT_NEAR(paused(Ease::Linear, 3, Loop::Restart), 0.7, 1e-3) << "until its next loop";
  EXPECT_EQ(paused(Ease::InOutSine, 3, Loop::Restart), 0);
  EXPECT_EQ(paused(Ease::Linear, 3, Loop::Yoyo), 0);
  EXPECT_TRUE(WaitsForACalmStep(paused(Ease::Linear, Tween::kForever, Loop::Yoyo))) << "a swing for ever";

  // A step that only lets time pass but calls back on the way is asked every frame.
  const Tween counting = Tweens::Sequence(this)
                             .Append(Tweens::DelayedCall(this, 1, {this, [] {}}).OnUpdate({this, [] {}}))
                             .SetLoops(Tween::kForever);
  RunFor(0.5);
  EXPECT_EQ(IdleSeconds(), 0);
  counting.Kill();
}

TEST_F(IdleFramesTest, ADelayedTweenOrCallWakesTheLoopWhenItIsDue) {
  Tweens::PositionX(node).To(100, 0.5f).SetDelay(0.05f);
  EXPECT_NEAR(IdleSeconds(), 0.05, 1e-6);
  RunFor(0.1);
  EXPECT_EQ(IdleSeconds(), 0);
  RunFor(0.5);

  // A delayed call shows nothing between its start and its end.
  bool called = false;
  Tweens::DelayedCall(this, 2, {this, [&called] { called = true; }});
  EXPECT_NEAR(IdleSeconds(), 2, 1e-6);
  RunFor(1.95);
  EXPECT_NEAR(IdleSeconds(), 0.05, 1e-3);
  RunFor(0.1);
  EXPECT_TRUE(called);
  EXPECT_EQ(IdleSeconds(), kUnbounded);

  // Stopped time keeps a scaled delay waiting.
  Tweens::DelayedCall(this, 0.05f, {this, [] {}});
  Time::SetScale(0);
  EXPECT_EQ(IdleSeconds(), kUnbounded);
  Time::SetScale(2);
  EXPECT_NEAR(IdleSeconds(), 0.025, 1e-6);
  Time::SetScale(1);
}

TEST_F(IdleFramesTest, DelaysWakeTheLoopInTimeAndConditionsAreAskedAtTheLongestWait) {
  const Task<> next = NextFrame();
  EXPECT_EQ(IdleSeconds(), 0);
  RunFrames();
  EXPECT_TRUE(next.IsDone());

  const Task<> delay = Delay(0.05);
  const Task<> realtime = DelayRealtime(0.03);
  RunFrames();
  EXPECT_NEAR(IdleSeconds(), 0.03 - kFrameSeconds, 1e-6);
  RunFor(0.05);
  EXPECT_TRUE(delay.IsDone() && realtime.IsDone());
  EXPECT_EQ(IdleSeconds(), kUnbounded);

  bool open = false;
  const Task<> condition = WaitUntil([&open] { return open; });
  EXPECT_EQ(IdleSeconds(), kLongest);
  open = true;
  RunFrames();
  EXPECT_TRUE(condition.IsDone());

  // A condition with a time limit wakes the loop at its end.
  const Task<bool> limited = WaitUntil([] { return false; }, 0.04);
  RunFrames();
  EXPECT_NEAR(IdleSeconds(), 0.04 - kFrameSeconds, 1e-6);
  RunFor(0.05);
  EXPECT_FALSE(limited.Result());
  EXPECT_EQ(IdleSeconds(), kUnbounded);
}

// The loop asks after the frame's work and its wait for the screen's rate: a timer is due that much sooner, and a calm
// step comes a calm frame after the last one began.
TEST_F(IdleFramesTest, TheWaitCountsFromWhenTheLoopAsksAfterAFrameThatTookItsTime) {
  constexpr double kTaken = 0.012;
  const Tween breathing =
      Tweens::Scale(node).To(Vec2(1.05f), 1).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, Loop::Yoyo);
  RunFor(0.5, kDecorative);
  clock->Advance(kTaken);
  EXPECT_NEAR(IdleSeconds(), kDecorative - kTaken, 1e-9);
  breathing.Kill();

  const Task<> delay = DelayRealtime(0.3);
  RunFrames();
  clock->Advance(kTaken);
  const double wait = IdleSeconds();
  EXPECT_NEAR(wait, 0.3 - kFrameSeconds - kTaken, 1e-9);
  RunFor(wait, wait);
  EXPECT_TRUE(delay.IsDone()) << "its frame came at its time, not before";
  EXPECT_EQ(IdleSeconds(), kUnbounded);

  Root().AddChild("Ticker").Add<Ticker>();
  RunFrames();
  clock->Advance(kTaken);
  EXPECT_NEAR(IdleSeconds(), kLongest - kTaken, 1e-9) << "the longest wait, from one frame's start to the next";
}

TEST_F(IdleFramesTest, PostedWorkWakesTheWaitingLoop) {
  std::atomic<int> wakes = 0;
  Workers::SetWakeUp([&wakes] { ++wakes; });
  bool ran = false;
  PostToMainThread([&ran] { ran = true; });
  Workers::SetWakeUp({});
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(IdleSeconds(), 0);
  RunFrames();
  EXPECT_TRUE(ran);
  EXPECT_EQ(IdleSeconds(), kUnbounded);
}

// Input fed while the loop waits, by a window's event or a driver, needs the frame that delivers it.
TEST_F(IdleFramesTest, InputFedWhileTheLoopWaitsEndsTheWait) {
  RunFrames();
  ASSERT_EQ(IdleSeconds(), kUnbounded);
  InputFeed::Press({5, 5});
  EXPECT_EQ(IdleSeconds(), 0);
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kUnbounded) << "delivered";
}

}  // namespace
}  // namespace Brackenhold::Testing
