/*
 * Exercises the parts beneath the push client with no backend: the hub that holds tokens, messages
 * and start requests until somebody listens, the queue of opened ids, the retry delays and the
 * launch tap. The hub is static and is therefore reset around each test. The other three are plain
 * objects made inside the tests. They take the time as a number, which lets the limits be checked
 * to the second without a clock.
 */
#include "backend/push/logic/push_hub.h"

#include <thread>

#include "backend/push/logic/push_launch_tap.h"
#include "backend/push/logic/push_opened_queue.h"
#include "backend/push/logic/push_retry.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Push::Logic;

class PushHubTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    PushHub::Reset();
  }
  // The subscribers added in the tests capture local variables by reference. Resetting the hub
  // here drops them before another report could call into variables that no longer exist.
  void TearDown() override {
    PushHub::Reset();
    EngineTest::TearDown();
  }

  static PushMessage Message(std::string id) { return PushMessage{.IsPelm = true, .MessageId = std::move(id)}; }
};

TEST_F(PushHubTest, ATokenReachesLateSubscribersAndOnlyANewOneIsPassedOn) {
  std::vector<std::string> first;
  std::vector<std::string> second;
  PushHub::ReportToken("t1");
  // The subscriber comes after the report and gets "t1" at once. The repeated "t1" is then
  // swallowed, the second subscriber is caught up in the same way, and "t2" reaches both, so each
  // list ends as t1, t2.
  PushHub::AddTokenReceived({this, [&](const std::string& token) { first.push_back(token); }});
  PushHub::ReportToken("t1");
  PushHub::AddTokenReceived({this, [&](const std::string& token) { second.push_back(token); }});
  PushHub::ReportToken("t2");
  PushHub::ReportCurrentToken("t3");
  EXPECT_EQ(first, (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(second, (std::vector<std::string>{"t1", "t2"}));
  EXPECT_EQ(PushHub::Token(), "t2") << "the token event wins over a request's answer";

  // After a reset no token event has been heard, so the answer to a request is accepted this time.
  PushHub::Reset();
  PushHub::ReportCurrentToken("t3");
  EXPECT_EQ(PushHub::Token(), "t3");
}

TEST_F(PushHubTest, MessagesWaitForTheFirstSubscriberFiveAtMost) {
  // The messaging service speaks from its own threads.
  std::thread service([] {
    for (int index = 1; index <= 7; ++index) PushHub::ReportMessage(Message(std::to_string(index)));
  });
  // Joined before anyone subscribes, so all seven messages are already waiting. Five are kept and
  // the oldest give way: 1 and 2 are lost, 3 to 7 remain.
  service.join();
  std::vector<std::string> first;
  std::vector<std::string> second;
  PushHub::AddMessageReceived({this, [&](const PushMessage& message) { first.push_back(*message.MessageId); }});
  // The first subscriber has emptied the waiting list, so this one starts with nothing and hears
  // only what is reported from now on.
  PushHub::AddMessageReceived({this, [&](const PushMessage& message) { second.push_back(*message.MessageId); }});
  EXPECT_EQ(first, (std::vector<std::string>{"3", "4", "5", "6", "7"}));
  EXPECT_TRUE(second.empty());
  PushHub::ReportMessage(Message("8"));
  EXPECT_EQ(second, std::vector<std::string>{"8"});
}

TEST_F(PushHubTest, TheBridgeStartsOnceWhenItIsAskedBeforeOrAfterItListens) {
  int starts = 0;
  PushHub::RequestFirebaseStart();
  PushHub::RequestFirebaseStart();
  // The two requests made earlier were remembered as one, so subscribing triggers a single start.
  // A request after that start has no effect.
  PushHub::AddFirebaseStartRequested({this, [&] { ++starts; }});
  EXPECT_EQ(starts, 1);
  PushHub::RequestFirebaseStart();
  EXPECT_EQ(starts, 1);
}

TEST_F(PushHubTest, TheOpenedQueueReportsEachIdOnce) {
  PushOpenedQueue queue;
  // The queue holds ten ids. The eleventh is still accepted, and pushes out the oldest, "m1",
  // which leaves "m2" in front.
  for (int index = 1; index <= 11; ++index) EXPECT_TRUE(queue.Add("m" + std::to_string(index)));
  EXPECT_EQ(queue.Pending().size(), 10U);
  EXPECT_EQ(queue.Pending().front(), "m2");
  // An id that is already pending can be neither added nor skipped again, and an empty id is
  // refused outright.
  EXPECT_FALSE(queue.Add("m5"));
  EXPECT_FALSE(queue.Skip("m5"));
  EXPECT_FALSE(queue.Add(""));
  queue.MarkDone("m5");
  queue.MarkDone("m6");
  // Marking an id a second time moves it to the end instead of listing it twice: m5, m6, m5 gives
  // m6, m5.
  queue.MarkDone("m5");
  EXPECT_EQ(queue.Handled(), (std::vector<std::string>{"m6", "m5"}));
  EXPECT_TRUE(queue.Seen("m5"));
  queue.SkipPending();
  EXPECT_FALSE(queue.HasPending());

  // Reading cleans the stored text: the empty id and the second "a" are dropped, and a null list
  // counts as empty. Text that is not JSON gives an empty queue rather than an error.
  const PushOpenedQueue read = PushOpenedQueue::Parse(R"({"pending":["a","","a","b"],"handled":null})");
  EXPECT_EQ(read.Pending(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(read.Handled().empty());
  EXPECT_EQ(read.ToJson(), R"({"pending":["a","b"],"handled":[]})");
  EXPECT_FALSE(PushOpenedQueue::Parse("{garbage").HasPending());
}

TEST_F(PushHubTest, FailedAttemptsWaitLongerEachTimeUnlessThePlanChanges) {
  const struct {
    int failures;
    // The delay starts at 30 seconds and doubles: the sixth failure gives 30 * 32 = 960, and the
    // seventh would give 1920 but is capped at 1800. A thousand failures must meet the same cap
    // without overflowing.
    std::int64_t delay;
  } delays[] = {{0, 0}, {1, 30}, {6, 960}, {7, 1800}, {1000, 1800}};
  for (const auto& [failures, delay] : delays) EXPECT_EQ(PushRetry::DelaySeconds(failures), delay) << failures;

  PushRetry retry;
  // Three failures noted at 1000 mean a wait of 30 * 4 = 120 seconds, so 1119 is too early and
  // 1120 is the first time allowed. The wait belongs to this plan only.
  for (int attempt = 0; attempt < 3; ++attempt) retry.Note("plan", 1000, false);
  EXPECT_FALSE(retry.ShouldRun(PushAction::Register, "plan", 1119, false));
  EXPECT_TRUE(retry.ShouldRun(PushAction::Register, "plan", 1120, false));
  EXPECT_TRUE(retry.ShouldRun(PushAction::Register, "other plan", 1001, false));
  EXPECT_TRUE(retry.ShouldRun(PushAction::Register, "plan", 999, false)) << "the clock went back";
  EXPECT_FALSE(retry.ShouldRun(PushAction::None, "plan", 5000, false));
  // The wait is long over at 5000, so it is the last argument alone that holds the attempt back.
  EXPECT_FALSE(retry.ShouldRun(PushAction::Register, "plan", 5000, true));
  retry.Note("plan", 5000, true);
  EXPECT_EQ(retry.Failures, 0);
}

TEST_F(PushHubTest, OnlyTheFirstTapOfTheFirstTwoMinutesLaunchedTheGame) {
  PushLaunchTap late;
  // One second past the two minutes. The refused tap still uses up the only chance, which is why
  // "m2" fails although it comes at 10 seconds.
  EXPECT_FALSE(late.Note(Message("m1"), 121));
  EXPECT_FALSE(late.Note(Message("m2"), 10)) << "a second opened push never is the launching one";

  PushLaunchTap tap;
  ASSERT_TRUE(tap.Note(Message("m1"), 119));
  const PushLaunchTap::Handler first{this, [](const PushMessage&) {}};
  const PushLaunchTap::Handler second{this, [](const PushMessage&) {}};
  // Nobody has received the tap yet, so its age of 61 seconds does not matter. Once it is handed
  // over, neither the same handler nor a later one gets it at that age.
  EXPECT_TRUE(tap.Replay(first, 119 + 61)) << "the first handler always gets it";
  EXPECT_FALSE(tap.Replay(first, 119 + 61));
  EXPECT_FALSE(tap.Replay(second, 119 + 61));

  PushLaunchTap recent;
  recent.Note(Message("m1"), 5);
  // Delivered records that the first handler has had the message. Another handler can still be
  // given it 30 - 5 = 25 seconds after the tap.
  recent.Delivered({first});
  EXPECT_TRUE(recent.Replay(second, 30));
}

}  // namespace
}  // namespace Brackenhold::Testing
