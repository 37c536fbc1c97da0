/*
 * Checks how the duel runtime turns deep links and opened pushes into hub routes, which pushes
 * give a toast in the foreground, and how a move is resent while there is no connection. The route
 * and the session outlive a test, so the fixture clears them around each one and counts queued
 * routes in between.
 */
#include "duels/runtime/duel_runtime.h"

#include "duels/hub/duel_hub.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;
namespace DuelRuntime = Duels::DuelRuntime;
namespace DuelHub = Duels::DuelHub;
using Pelm::Push::Logic::PushMessage;

class DuelRuntimeTest : public EngineTest {
 protected:
  DuelRuntimeTest() {
    DuelRuntime::ResetStatics();
    // Drained before the listener is attached, so a leftover route does not count.
    DuelHub::TakeRoute();
    DuelHub::RouteQueued().Add({this, [this] { ++queued; }});
  }
  ~DuelRuntimeTest() override {
    DuelHub::TakeRoute();
    DuelSession::End();
  }

  static PushMessage Push(std::string kind, std::string ref) {
    return {.IsPelm = true, .KindName = std::move(kind), .Ref = std::move(ref), .Opened = true};
  }

  int queued = 0;
};

TEST_F(DuelRuntimeTest, ALinkDeliveredTwiceWithinFiveSecondsIsQueuedOnce) {
  const std::string link = "https://lurbin.example/d/ab2c";
  DuelRuntime::OnDeepLink(link);
  DuelRuntime::OnDeepLink(link);
  EXPECT_EQ(queued, 1);
  // The code is lower case in the link and upper case in the route.
  EXPECT_EQ(DuelHub::PeekRoute().JoinCode, "AB2C");
  // Just past the five-second window, so the same link counts as a new one.
  RunFor(5.1);
  DuelRuntime::OnDeepLink(link);
  EXPECT_EQ(queued, 2);
  DuelRuntime::OnDeepLink("https://elsewhere.example/d/ab2c");
  EXPECT_EQ(queued, 2) << "no route, nothing queued";

  EXPECT_TRUE(DuelRuntime::IsEngineLinkAgain(link, link, link));
  EXPECT_FALSE(DuelRuntime::IsEngineLinkAgain(link, link, "")) << "the engine's link was not the launch's";
  EXPECT_FALSE(DuelRuntime::IsEngineLinkAgain("https://lurbin.example/d/wxyz", link, link));
}

TEST_F(DuelRuntimeTest, AnOpenedPushForTheRoundOnScreenPollsItAndAnyOtherQueuesItsMatch) {
  DuelSession::Begin(DuelMatch{.Id = "m1"}, DuelRoundMode::Guess);
  const PushMessage onScreen = Push("match_turn", "m1");
  // True means the push was handled, even though no route is queued for the match already in the
  // session.
  EXPECT_TRUE(DuelRuntime::OnPushOpened(&onScreen));
  EXPECT_EQ(queued, 0);
  const PushMessage other = Push("match_turn", "m2");
  EXPECT_TRUE(DuelRuntime::OnPushOpened(&other));
  EXPECT_EQ(DuelHub::PeekRoute().MatchId, "m2");
  EXPECT_EQ(DuelHub::PeekRoute().Source, "push");
  const PushMessage friendly = Push("friend_request", "x");
  EXPECT_FALSE(DuelRuntime::OnPushOpened(&friendly));
  EXPECT_FALSE(DuelRuntime::OnPushOpened(nullptr));

  EXPECT_EQ(DuelRuntime::ForegroundToast(onScreen, "m1"), std::nullopt) << "about the round on screen";
  EXPECT_EQ(DuelRuntime::ForegroundToast(Push("match_nudge", "m2"), "m1"), "Duels/Toast/Nudged");
  EXPECT_EQ(DuelRuntime::ForegroundToast(Push("match_invite", "m2"), "m1"), "Duels/Toast/InviteAccepted");
  // Puts m3 into the hub as ended, which is what silences the push about its turn.
  DuelHub::Apply(DuelMatch{.Id = "m3", .Status = DuelStatus::Ended, .Version = 4});
  EXPECT_EQ(DuelRuntime::ForegroundToast(Push("match_turn", "m3"), "m1"), std::nullopt) << "a match known to be over";
  EXPECT_FALSE(DuelRuntime::Watch("m1", std::nullopt, this)) << "nothing polls before the runtime starts";
}

TEST_F(DuelRuntimeTest, AMoveWithoutConnectionIsResentWithinItsPatienceAndNoLonger) {
  double now = 0;
  std::vector<double> waits;
  // Replaces the real wait with one that records its length and moves `now` on. The patience reads
  // the same clock, so elapsed time is exactly the sum of the waits.
  DuelRuntime::ResendDelay() = [&](double seconds, CancellationToken) -> Task<> {
    waits.push_back(seconds);
    now += seconds;
    co_return;
  };
  const auto patience = std::make_shared<DuelMovePatience>([&now] { return now; });
  int sends = 0;
  std::vector<bool> sending;
  const auto send = [&sends]() -> Task<DuelGuessResult> {
    ++sends;
    co_return DuelResult::Fail<DuelGuessResult>(DuelCode::Offline);
  };
  const DuelGuessResult last = Await(DuelRuntime::SendUntilAnswered<DuelGuessResult>(
      send, nullptr, [&sending](bool on) { sending.push_back(on); }, patience));
  EXPECT_EQ(last.Code, DuelCode::Offline);
  EXPECT_LE(now, 15.0 + 1e-9) << "no send starts after the patience";
  ASSERT_GE(waits.size(), 3U);
  // Waits double from 2 seconds and vary by a quarter either way. With exact waits of 2, 4 and 8
  // seconds, 14 have passed, so a fourth is cut to 1 and ends at 15: four sends, four waits, no
  // fifth send.
  EXPECT_NEAR(waits[0], 2, 0.5);
  EXPECT_NEAR(waits[1], 4, 1);
  EXPECT_NEAR(waits[2], 8, 2);
  EXPECT_EQ(sends, static_cast<int>(waits.size())) << "the last wait ends the patience, and nothing is sent after it";
  EXPECT_NEAR(now, 15, 1e-9);
  // The callback hears of the start and the end of the whole loop, not of each send.
  EXPECT_EQ(sending, (std::vector<bool>{true, false}));

  // A send that timed out ends the loop at once.
  const auto timedOut = std::make_shared<DuelMovePatience>([&now] { return now; });
  // The first patience is used up at this point, so the loop gets a fresh one; a single send then
  // shows that the timeout stopped it, not the clock.
  sends = 0;
  const auto slow = [&sends]() -> Task<DuelGuessResult> {
    ++sends;
    DuelGuessResult result = DuelResult::Fail<DuelGuessResult>(DuelCode::Offline);
    // The code is Offline as before; only this field tells a timeout from a move worth resending.
    result.NoAnswer = DuelNoAnswer::Timeout;
    co_return result;
  };
  Await(DuelRuntime::SendUntilAnswered<DuelGuessResult>(slow, nullptr, nullptr, timedOut));
  EXPECT_EQ(sends, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
