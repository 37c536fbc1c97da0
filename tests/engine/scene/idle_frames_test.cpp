#include <atomic>

#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

constexpr double kLongest = Runtime::kLongestIdleWait;

class IdleFramesTest : public EngineTest {
 protected:
  IdleFramesTest() { RunFrames(2); }

  Node& node = Root().AddChild("Node");
};

TEST_F(IdleFramesTest, AStillScreenLetsTheLoopWaitAsLongAsItMay) {
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kLongest);
  node.SetPosition({10, 0});
  EXPECT_EQ(IdleSeconds(), 0);
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kLongest);
  node.SetPosition({10, 0});  // No change, so no frame.
  EXPECT_EQ(IdleSeconds(), kLongest);
}

TEST_F(IdleFramesTest, ATweenAsksForFramesWhileItPlaysAndNoneOnceItHasEnded) {
  Tweens::PositionX(node).To(100, 0.5f);
  EXPECT_EQ(IdleSeconds(), 0);
  RunFor(0.25);
  EXPECT_EQ(IdleSeconds(), 0);
  RunFor(0.3);
  EXPECT_EQ(node.Position().x, 100);
  EXPECT_EQ(IdleSeconds(), kLongest);

  const Tween breathing = Tweens::Scale(node).To(Vec2(1.05f), 1).SetLoops(Tween::kForever, Loop::Yoyo);
  RunFor(3);
  EXPECT_EQ(IdleSeconds(), 0);
  breathing.Pause();
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kLongest);
  breathing.Kill();
  RunFrames();
  EXPECT_EQ(IdleSeconds(), kLongest);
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
  EXPECT_EQ(IdleSeconds(), kLongest);
  RunFor(1.95);
  EXPECT_NEAR(IdleSeconds(), 0.05, 1e-3);
  RunFor(0.1);
  EXPECT_TRUE(called);
  EXPECT_EQ(IdleSeconds(), kLongest);

  // Stopped time keeps a scaled delay waiting.
  Tweens::DelayedCall(this, 0.05f, {this, [] {}});
  Time::SetScale(0);
  EXPECT_EQ(IdleSeconds(), kLongest);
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
  EXPECT_EQ(IdleSeconds(), kLongest);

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
  EXPECT_EQ(IdleSeconds(), kLongest);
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
  EXPECT_EQ(IdleSeconds(), kLongest);
}

}  // namespace
}  // namespace Brackenhold::Testing
