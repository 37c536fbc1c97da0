/*
 * Checks coroutine tasks and what they wait for: other tasks, delays, conditions, frames and
 * worker threads. A task runs at once up to its first wait and goes on when the test runs frames,
 * so the tests start tasks, step the frames and compare the order of what was noted. The small
 * coroutines between the tests are their building blocks; those that note steps hold a reference
 * to the test's list, which has to outlive them.
 */
#include "engine/core/task.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
#include "engine/net/in_process_transport.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;
using TaskTest = EngineTest;

Task<int> Doubled(Task<int> source) { co_return 2 * co_await source; }

// The check for a negative value comes after the delay, so the failure arises in a resumed task
// and not in the call that started it.
Task<int> After(double seconds, int value) {
  co_await Delay(seconds);
  if (value < 0) throw std::runtime_error("negative");
  co_return value;
}

TEST_F(TaskTest, ManyCanAwaitOneTaskBeforeAndAfterItEnds) {
  const TaskSource<int> source;
  const Task<int> first = Doubled(source.GetTask());
  const Task<int> second = Doubled(source.GetTask());
  source.SetResult(4);
  // The second result is ignored: both waiting tasks give 2 * 4 = 8, not 10. A task that starts to
  // wait only afterwards ends at once, without a frame.
  source.SetResult(5);
  EXPECT_EQ(first.Result(), 8);
  EXPECT_EQ(second.Result(), 8);
  EXPECT_EQ(Doubled(source.GetTask()).Result(), 8);
  EXPECT_EQ(LiveTaskCount(), 0);
}

TEST_F(TaskTest, FirstOfLeavesTheLoserRunningAndAllOfWaitsOutAFailure) {
  const Task<int> slow = After(2, 1);
  // The answer is the index of the task that ended first: the delay of 1 second stands at place 1,
  // ahead of the 2 seconds of slow.
  EXPECT_EQ(Await(WhenAny({slow, Delay(1)})), 1);
  EXPECT_TRUE(slow.IsRunning());
  EXPECT_THROW(Await(WhenAll({After(0, -1), slow})), std::runtime_error);
  // Read without any further frames, so WhenAll must have waited for slow although the other task
  // had failed long before.
  EXPECT_EQ(slow.Result(), 1);
}

TEST_F(TaskTest, AForgottenTaskLogsItsFailureButNotItsCancellation) {
  const CancellationSource parent;
  // The inner source is a temporary that is gone after this line, yet cancelling the parent must
  // still reach the delay through its token.
  const Task<> delay = Delay(5, CancellationSource(parent.Token()).Token());
  delay.Forget();
  After(0, -1).Forget();
  parent.Cancel();
  // One only: the negative value is reported, the cancelled delay is not. It is announced before
  // the frames in which the failure is logged.
  ExpectContainedExceptions(1);
  RunFrames();
  EXPECT_THROW(delay.Result(), OperationCanceled);
}

TEST_F(TaskTest, OnlyScaledDelaysFollowTheTimeScale) {
  Time::SetScale(0);
  const Task<> scaled = Delay(1);
  const Task<> real = DelayRealtime(1);
  RunFor(1);
  EXPECT_TRUE(scaled.IsRunning());
  EXPECT_TRUE(real.IsDone());
}

TEST_F(TaskTest, ALimitedWaitSaysWhetherItsConditionHeldInRealTime) {
  bool open = true;
  EXPECT_TRUE(WaitUntil([&open] { return open; }, 0).Result()) << "what holds already needs no time";
  open = false;
  EXPECT_FALSE(WaitUntil([&open] { return open; }, 0).Result());

  Time::SetScale(0);
  const Task<bool> late = WaitUntil([&open] { return open; }, 1);
  const Task<bool> held = WaitUntil([&open] { return open; }, 2);
  // 1.5 seconds lie between the two limits, so late has given up with false while held is still
  // waiting and can see the condition come true.
  RunFor(1.5);
  ASSERT_TRUE(late.IsDone()) << "stopped time does not hold it";
  EXPECT_FALSE(late.Result());
  EXPECT_TRUE(held.IsRunning());
  open = true;
  RunFrames();
  EXPECT_TRUE(held.Result());
}

// Get() gives a pointer that is null where no value was set in the flow.
const FlowLocal<int> attempt;

// Reads the value only after a frame, when the call that set it has long returned to the test, so
// the value must have travelled with the task.
Task<int> ReadAttemptLater() {
  co_await NextFrame();
  co_return attempt.Get() ? *attempt.Get() : 0;
}

Task<int> WithAttempt(int value) {
  attempt.Set(value);
  co_return co_await ReadAttemptLater();
}

TEST_F(TaskTest, AFlowValueReachesCalleesAndNobodyElse) {
  const Task<int> one = WithAttempt(1);
  // Started between the two that set a value, so a value leaking out of the first call would show
  // up here as 1 instead of 0.
  const Task<int> none = ReadAttemptLater();
  const Task<int> two = WithAttempt(2);
  EXPECT_EQ(attempt.Get(), nullptr);
  RunFrames();
  EXPECT_EQ(one.Result(), 1);
  EXPECT_EQ(none.Result(), 0);
  EXPECT_EQ(two.Result(), 2);
}

// The name is taken by value because the coroutine goes on after the caller's argument is gone.
Task<> TakeSteps(std::vector<std::string>& steps, std::string name, int count) {
  for (int step = 0; step < count; ++step) {
    co_await NextFrameWithRoom();
    steps.push_back(name);
  }
}

TEST_F(TaskTest, WorkThatWaitsForRoomTakesOneStepAFrameTheLongestWaitingFirst) {
  std::vector<std::string> steps;
  const Task<> busy = TakeSteps(steps, "busy", 3);
  const Task<> once = TakeSteps(steps, "once", 1);
  for (int frame = 0; frame < 5; ++frame) {
    RunFrames();
    steps.emplace_back("|");
  }
  // After its first step busy queues again behind once, so the second frame goes to once; busy
  // takes the third and fourth, and the fifth has nobody left.
  EXPECT_THAT(steps, ElementsAre("busy", "|", "once", "|", "busy", "|", "busy", "|", "|"))
      << "however young the frame, one step fills it, and a step of other work waits behind one step at most";
}

Task<> WorkOverTwoFrames(std::vector<std::string>& steps) {
  steps.emplace_back("work");
  // Has to come before the wait, as it marks the coming frame. Steps that wait for room stay out
  // of that frame, but NextFrame still resumes in it.
  PassOverNextFrame();
  co_await NextFrame();
  steps.emplace_back("work ends");
}

TEST_F(TaskTest, AStepThatWaitedForRoomKeepsOutOfTheFrameThatWorkGoingOnPassedOver) {
  std::vector<std::string> steps;
  const Task<> early = TakeSteps(steps, "step", 1);
  const Task<> work = WorkOverTwoFrames(steps);
  for (int frame = 0; frame < 2; ++frame) {
    RunFrames();
    steps.emplace_back("|");
  }
  EXPECT_THAT(steps, ElementsAre("work", "work ends", "|", "step", "|"))
      << "the step waited first, so it resumes first, but the frame is the work's";
}

Task<> TakeAnswer(std::vector<std::string>& steps) {
  co_await Http::Send({.url = "https://a.test/"});
  steps.emplace_back("answer");
}

Task<> StepNotPassedOver(std::vector<std::string>& steps) {
  co_await NextFrameNotPassedOver();
  steps.emplace_back("not passed over");
}

TEST_F(TaskTest, AStepThatWaitsForRoomKeepsOutOfTheFramesThatTakeFinishedWorkOrAnswers) {
  // Must be in place before TakeAnswer starts, because that task sends its request right away.
  Provide<HttpTransport>(std::make_shared<InProcessTransport>([](const HttpRequest&) { return HttpReply{}; }));
  std::vector<std::string> steps;
  Workers::Start([] {}, [&] { steps.emplace_back("work"); });
  const Task<> answer = TakeAnswer(steps);
  const Task<> waiting = TakeSteps(steps, "step", 2);
  const Task<> notPassedOver = StepNotPassedOver(steps);
  for (int frame = 0; frame < 4; ++frame) {
    RunFrames();
    steps.emplace_back("|");
  }
  // The finished work fills the first frame and the answer the second, so the two steps move to
  // the third and fourth.
  EXPECT_THAT(steps, ElementsAre("work", "not passed over", "|", "answer", "|", "step", "|", "step", "|"))
      << "what they resume is the frame's, but a step that must only keep out of a frame readying a scene goes on";
}

TEST_F(TaskTest, ATaskOfAPlainObjectDoesNotResumeAfterTheObjectsEnd) {
  struct Poller : Object {
    Task<> Poll() {
      co_await NextFrame();
      ++polls;
    }
    int polls = 0;
  };
  // The object is destroyed at the end of this statement while its task still waits. Resuming
  // would touch the freed polls, so the task ends as cancelled instead.
  const Task<> poll = std::make_unique<Poller>()->Poll();
  RunFrames();
  EXPECT_THROW(poll.Result(), OperationCanceled);
}

TEST_F(TaskTest, WorkHopsToAThreadAndBack) {
  Workers::UseThreads(true);
  const auto worker = RunOnWorker([] { return std::this_thread::get_id(); });
  const auto failing = RunOnWorker([] { throw std::runtime_error("from a worker"); });
  while (worker.IsRunning() || failing.IsRunning()) RunFrames();
  EXPECT_NE(worker.Result(), std::this_thread::get_id());
  EXPECT_EQ(MessageOf(failing.Error()), "from a worker");
}

}  // namespace
}  // namespace Brackenhold::Testing
