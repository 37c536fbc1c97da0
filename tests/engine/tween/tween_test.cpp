/*
 * Builds tweens and sequences, mostly on one node, advances simulated time and checks the node's
 * values and the order of the callbacks. Many callbacks append a letter to one string, so a test
 * compares a whole run with text such as "abcdef". RunFor's second argument, where given, is the
 * length of a frame, which lets a test pack a whole animation into one step. The eases and curves
 * are checked on their own, without the engine.
 */
#include <functional>
#include <utility>

#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/shape.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

class TweenTest : public EngineTest {
 protected:
  Callback Note(char mark) {
    return {this, [this, mark] { notes += mark; }};
  }
  // Linear, so that the expected positions are plain proportions of the time.
  Tween MoveX(float x, float duration) { return Tweens::PositionX(node).To(x, duration).SetEase(Ease::Linear); }
  float X() const { return node.Position().x; }

  Node& node = Root().AddChild("Node");
  std::string notes;
};

TEST(Eases, MatchTheStandardCurves) {
  const std::tuple<Ease, float, float> samples[] = {
      {Ease::InSine, 0.5f, 0.29289f},      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutExpo, 0.2f, 0.75f},
      {Ease::OutCirc, 0.5f, 0.86603f},     {Ease::OutElastic, 0.15f, 1.35355f}, {Ease::OutBack, 0.5f, 1.0877f},
      {Ease::InOutBack, 0.25f, -0.09968f}, {Ease::OutBounce, 0.5f, 0.76563f},   {Ease::InOutBounce, 0.75f, 0.88281f}};
  for (const auto& [ease, t, value] : samples) EXPECT_NEAR(EvaluateEase(ease, t), value, 1e-4) << int(ease);
  // With no overshoot OutBack is a plain cubic: 1 - 0.5^3 = 0.875.
  EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, 0.5f, 0), 0.875f);
}

TEST(Curves, FollowTheirKeysAndTangents) {
  EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 3, 30).Evaluate(1.5f), 15);
  // Keys given out of order are taken in order of time. With flat tangents, a quarter of the way
  // from 0 to 8 gives 8 * (3 * 0.0625 - 2 * 0.015625) = 1.25, and past the last key its value
  // holds.
  const Curve hill{{2, 0}, {0, 0}, {1, 8}};
  EXPECT_FLOAT_EQ(hill.Evaluate(0.25f), 1.25f);
  EXPECT_FLOAT_EQ(hill.Evaluate(1), 8);
  EXPECT_FLOAT_EQ(hill.Evaluate(5), 0);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnTime) {
  const Tween tween = MoveX(200, 0.5f).SetDelay(0.5f).OnStart(Note('s')).OnComplete(Note('c')).OnEnd(Note('e'));
  RunFor(0.25);
  // Moved during the delay: the tween reads 100 as its start once the delay ends, so half way it
  // stands at 150. The y of 7 shows that it leaves the other axis alone.
  node.SetPosition({100, 7});
  RunFor(0.5);
  EXPECT_NEAR(X(), 150, 0.01);
  RunFor(0.25);
  EXPECT_EQ(node.Position(), Vec2(200, 7));
  EXPECT_EQ(notes, "sce");
  EXPECT_FALSE(tween.IsActive());
  tween.Complete();
  EXPECT_EQ(notes, "sce");
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

/// Launches what it is given in its next tick, as a tap's handler or a timer's end would in a frame.
class Launcher final : public Component {
 public:
  std::function<void()> launch;

 private:
  void Tick() override {
    // Emptied before the call, so a launch runs in one tick and may set the next one.
    if (launch) std::exchange(launch, {})();
  }
};

// A still screen's loop waits, and the frame after the wait spans all of it: a tween that a tick of that frame
// launches starts at its beginning, one frame's step in, while a tween already running plays the whole wait.
TEST_F(TweenTest, OneLaunchedInTheFrameAfterAWaitStartsAtItsBeginningAndOneRunningPlaysTheWait) {
  Node& other = Root().AddChild("Other");
  Tweens::PositionX(other).To(100, 1).SetEase(Ease::Linear);
  auto& launcher = Root().AddChild("Launcher").Add<Launcher>();
  RunFrames(1);
  for (const bool unscaled : {false, true}) {
    // The last round's tween still runs and would move the node as well.
    Tweens::Kill(&node);
    node.SetPosition({0, 0});
    launcher.launch = [&] { MoveX(100, 1).SetUnscaled(unscaled); };
    RunFor(0.3, 0.3);
    EXPECT_NEAR(X(), 100 * kFrameSeconds, 0.01) << "unscaled " << unscaled;
    RunFrames(1);
    EXPECT_NEAR(X(), 200 * kFrameSeconds, 0.01) << "unscaled " << unscaled;
  }
  EXPECT_NEAR(other.Position().x, 100 * (kFrameSeconds * 3 + 0.6), 0.01) << "the running tween played each wait";
}

TEST_F(TweenTest, LoopsRestartSwingBackOrAddUp) {
  for (const auto& [kind, during, after] :
       {std::tuple{Loop::Restart, 25, 100}, {Loop::Yoyo, 75, 0}, {Loop::Incremental, 125, 200}}) {
    node.SetPosition({0, 0});
    MoveX(100, 1).SetLoops(2, kind);
    RunFor(1.25);
    // A quarter into the second loop: restarted at 25, on the way back at 75, or carried on from
    // 100 to 125.
    EXPECT_NEAR(X(), during, 0.01);
    RunFor(1);
    EXPECT_EQ(X(), after);
  }
}

TEST_F(TweenTest, ALongFramePlaysEveryStepAndCallbackInOrder) {
  float seen = 0;
  // On the sequence's clock: a at 0, b at 0.05, c and d at 0.1, the gap to 0.12, and the nested
  // sequence with its delay to 0.18, where e and f follow. The callback at 0.025 must see x at 25,
  // although the one frame of 0.3 s runs past the end.
  Tweens::Sequence(this)
      .Append(MoveX(100, 0.1f).OnComplete(Note('c')))
      .Join(Tweens::Rotation(node).To(90, 0.05f).OnComplete(Note('b')))
      .AppendCallback(Note('d'))
      .AppendInterval(0.02f)
      .Append(Tweens::Sequence(this).Append(Tweens::PositionX(node).By(5, 0.05f).SetDelay(0.01f)).OnComplete(Note('e')))
      .InsertCallback(0.025f, {this, [&] { seen = X(); }})
      .InsertCallback(0, Note('a'))
      .OnComplete(Note('f'));
  EXPECT_EQ(Tweens::LiveCount(), 1);
  RunFor(0.3, 0.3);
  EXPECT_EQ(notes, "abcdef");
  EXPECT_NEAR(seen, 25, 0.01);
  EXPECT_EQ(X(), 105);
}

TEST_F(TweenTest, ALoopingSequenceCallsBackOncePerForwardLoop) {
  for (const auto& [kind, expected, during] : {std::tuple{Loop::Restart, "ababab", 50}, {Loop::Yoyo, "abab", 200}}) {
    node.SetPosition({0, 0});
    notes.clear();
    Tweens::Sequence(this)
        .AppendCallback(Note('a'))
        .Append(MoveX(100, 0.1f))
        .Append(MoveX(300, 0.1f))
        .AppendCallback(Note('b'))
        .SetLoops(3, kind);
    RunFor(0.25, 0.25);
    // 0.05 s into the second loop of 0.2 s: a restart is half way to 100, a yoyo half way back
    // from 300 to 100. The backward loop calls nothing, hence two pairs of letters for three
    // loops.
    EXPECT_NEAR(X(), during, 0.01);
    RunFor(1);
    EXPECT_EQ(notes, expected);
    EXPECT_EQ(X(), 300);
  }
}

// Hours away on the unscaled clock come as one frame: an endless sequence plays out the loops next to the jump, not
// every loop it passes over, and goes on where it would stand.
TEST_F(TweenTest, AnEndlessSequenceLeapsOverTheLoopsOfALongJumpAndGoesOnInStep) {
  // 36,002.77 s in all: 0.77 s into the 18,002nd loop of 2 s, which a yoyo plays backwards.
  for (const auto& [kind, x] : {std::tuple{Loop::Restart, 76.67f}, {Loop::Yoyo, 146.67f}}) {
    node.SetPosition({0, 0});
    notes.clear();
    const Tween sequence = Tweens::Sequence(this)
                               .AppendCallback(Note('a'))
                               .Append(MoveX(100, 1))
                               .Append(MoveX(300, 1))
                               .SetLoops(Tween::kForever, kind)
                               .SetUnscaled();
    RunFor(0.5, 0.5);
    clock->Advance(10 * 3600 + 2);
    RunFrames(1);
    EXPECT_LE(notes.size(), 4u) << "not one call a loop passed over";
    RunFor(0.25, 0.25);
    // A restart is 0.7667 of the way to 100; a yoyo stands where a forward loop would at 1.2333 s,
    // at 100 + 0.2333 * 200 = 146.67.
    EXPECT_NEAR(X(), x, 0.5) << "as far into the loop as the time says";
    // An endless tween has to be ended by hand, or it would move the node in the next round.
    sequence.Kill();
  }
}

TEST_F(TweenTest, AnEmptySequenceCompletesAndAPausedOneWaits) {
  Tweens::Sequence(this).OnComplete(Note('a'));
  const Tween paused = Tweens::Sequence(this).Append(MoveX(100, 1)).SetTimeScale(2).Pause();
  EXPECT_EQ(notes, "");
  RunFor(1);
  EXPECT_EQ(notes, "a");
  EXPECT_EQ(X(), 0);
  paused.Play();
  RunFor(0.25);
  // A time scale of 2 plays 0.5 s of the tween in 0.25 s.
  EXPECT_NEAR(X(), 50, 0.01);
}

TEST_F(TweenTest, OnlyUnscaledTweensRunWhileTimeStands) {
  Time::SetScale(0);
  Tweens::DelayedCall(this, 0.1f, Note('s'));
  Tweens::DelayedCall(this, 0.1f, Note('u')).SetUnscaled();
  RunFor(1);
  EXPECT_EQ(notes, "u");
}

TEST_F(TweenTest, IsKilledOrCompletedByIdOwnerOrTarget) {
  // Kill skips OnComplete but still calls OnEnd, and leaves the node where it stands, here at x
  // 50.
  MoveX(100, 1).SetId("slide").OnComplete(Note('x')).OnEnd(Note('a'));
  Tweens::Rotation(node).To(90, 1).SetOwner(this).OnComplete(Note('b'));
  Tweens::Scale(node).To(2, 1).SetLoops(Tween::kForever).OnEnd(Note('c'));
  RunFor(0.5);
  Tweens::Kill("slide");
  Tweens::Complete(this);
  EXPECT_TRUE(Tweens::IsTweening(&node));
  Tweens::Kill(&node);
  RunFor(1);
  EXPECT_EQ(notes, "abc");
  EXPECT_NEAR(X(), 50, 0.01);
  EXPECT_EQ(node.Rotation(), 90);
}

TEST_F(TweenTest, EndsWithItsTargetOrOwnerAndReleasesWhoeverWaits) {
  auto owner = std::make_unique<Object>();
  const Task<> owned = Tweens::Rotation(Root()).To(90, 1).SetOwner(owner.get()).OnComplete(Note('x')).Finished();
  const Task<> targeted = MoveX(100, 1).OnComplete(Note('x')).Finished();
  // The sequence outlives the node that its step scales: the step is dropped without its callback,
  // and the sequence goes on to a.
  Tweens::Sequence(this).Append(Tweens::Scale(node).To(2, 1).OnComplete(Note('x'))).AppendCallback(Note('a'));
  RunFor(0.5);
  EXPECT_FALSE(owned.IsDone());
  owner.reset();
  node.Destroy();
  RunFrames();
  EXPECT_TRUE(owned.IsDone() && targeted.IsDone());
  RunFor(1);
  EXPECT_EQ(notes, "a");
}

TEST_F(TweenTest, CallbacksMayKillCompleteDestroyAndThrow) {
  Tween killed = Tweens::Sequence(this);
  killed.AppendCallback({this, [&] { killed.Kill(); }}).AppendCallback(Note('x')).OnComplete(Note('x'));
  // Completing from inside a callback skips the wait of 9 s but still calls the callbacks that are
  // left.
  Tween hurried = Tweens::Sequence(this);
  hurried.AppendCallback({this, [&] { hurried.Complete(); }})
      .AppendInterval(9)
      .AppendCallback(Note('a'))
      .OnComplete(Note('b'));
  Tweens::Sequence(this).AppendCallback([] { throw std::runtime_error("callback"); }).AppendCallback(Note('c'));
  // A setter that throws ends its tween; otherwise it would throw again in the next frames, and
  // more than two exceptions would be counted.
  Tweens::Between(this, 0, 1, 1, [](int) { throw std::runtime_error("setter"); });
  MoveX(1, 0).OnUpdate({this, [&] { node.Destroy(); }}).OnComplete(Note('x'));
  RunFor(0.1);
  EXPECT_EQ(notes, "abc");
  EXPECT_EQ(Tweens::LiveCount(), 0);
  ExpectContainedExceptions(2);
}

TEST_F(TweenTest, LargeIntegersArriveExactly) {
  int shown = 0;
  // A float holds multiples of 128 at this size, so interpolating in float would miss the last
  // digit.
  Tweens::Between(this, 0, 2'000'000'001, 0.1f, [&](int value) { shown = value; });
  RunFor(0.1);
  EXPECT_EQ(shown, 2'000'000'001);
}

TEST_F(TweenTest, PunchShakeJumpAndPathSwingOutAndLandExactly) {
  const TweenProperty position = Tweens::Position(node);
  // Plays a tween to its end, noting the height at each update, and puts the node back for the
  // next one. The result holds copies, so it stays valid when the list goes.
  const auto heights = [&](const Tween& tween, Vec2 end) {
    std::vector<float> seen;
    Await(tween.OnUpdate({this, [&] { seen.push_back(node.Position().y); }}).Finished());
    EXPECT_EQ(node.Position(), end);
    node.SetPosition({0, 0});
    return std::ranges::minmax(seen);
  };
  const auto punch = heights(position.Punch({0, 40}, 1, 2, 0.5f), {0, 0});
  EXPECT_NEAR(punch.max, 40, 0.1);
  EXPECT_NEAR(punch.min, -5, 0.1);
  const auto shake = heights(position.Shake(1, {.strength = 20}), {0, 0});
  EXPECT_TRUE(shake.min < 0 && shake.min >= -20 && shake.max > 0 && shake.max <= 20);
  EXPECT_NEAR(heights(position.Jump({50, 0}, 75, 1, 1), {50, 0}).max, 75, 0.1);
  EXPECT_NEAR(heights(position.Path({{100, 80}, {200, 0}}, 1), {200, 0}).max, 80, 0.5);
}

TEST_F(TweenTest, OneAxisPropertiesMoveThatAxisOnly) {
  Node& child = node.AddChild("Child").SetSize({30, 40}).SetPosition({10, 20});
  const float worldX = child.WorldPosition().x;
  Shape& shape = child.Add<Shape>({.outlineColor = Color::White()});
  Tweens::Height(child).To(90, 0.2f);
  Tweens::WorldPositionY(child).To(300, 0.2f);
  Tweens::OutlineColor(shape).To(Color::Black(), 0.2f);
  RunFor(0.2);
  EXPECT_EQ(child.Size(), Vec2(30, 90));
  EXPECT_FLOAT_EQ(child.WorldPosition().x, worldX);
  EXPECT_NEAR(child.WorldPosition().y, 300, 1e-3);
  EXPECT_EQ(shape.OutlineColor(), Color::Black());
}

}  // namespace
}  // namespace Brackenhold::Testing
