/*
 * Checks when the friends poller asks the server for changes. The static rules are tried with
 * plain numbers, while the poller itself runs on a clock, a random value, a readiness flag and a
 * check that the fixture supplies. A Tick that is due starts a check, and the outcome of that
 * check sets DueAt, so the tests run frames before they read it.
 */
#include "social/friends/service/friends_poller.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using Context = FriendsPollContext;

TEST(FriendsPollerRulesTest, DelaysGrowWithFailuresAndHonourTheServer) {
  // The third argument spreads the delay by a fifth either way: 0 gives 120 × 0.8 = 96, 0.5 gives
  // 120 and 1 gives 120 × 1.2 = 144.
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Menu, 0, 0.5, std::nullopt), 120);
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Menu, 0, 0, std::nullopt), 96);
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Menu, 0, 1, std::nullopt), 144);
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Gameplay, 0, 1.7, std::nullopt), 360);
  // One failure doubles 120 to 240, while twenty stop at 600.
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Menu, 1, 0.5, std::nullopt), 240);
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Menu, 20, 0.5, std::nullopt), 600);
  // A Retry-After longer than the computed delay replaces it, even beyond 600, and one of 0 does
  // not shorten it.
  EXPECT_EQ(FriendsPoller::NextDelay(Context::FriendsPage, 0, 0.5, 900), 900);
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Menu, 0, 0.5, 0), 120);
  EXPECT_EQ(FriendsPoller::NextDelay(Context::Off, 0, 0.5, std::nullopt), std::nullopt);
  EXPECT_EQ(FriendsPoller::ContextFor("Main", true), Context::FriendsPage);
  EXPECT_EQ(FriendsPoller::ContextFor("Intro", true), Context::Off);

  // With the last check at 100, ten seconds are too few and twenty are enough, unless Retry-After
  // asks for thirty. With no earlier check the answer is yes at once.
  EXPECT_FALSE(FriendsPoller::ShouldCheckOnResume(110, 100, std::nullopt));
  EXPECT_TRUE(FriendsPoller::ShouldCheckOnResume(120, 100, std::nullopt));
  EXPECT_FALSE(FriendsPoller::ShouldCheckOnResume(120, 100, 30));
  EXPECT_TRUE(FriendsPoller::ShouldCheckOnResume(0, std::nullopt, 30));
}

class FriendsPollerTest : public EngineTest {
 protected:
  FriendsPoller MakePoller() {
    return FriendsPoller({.clock = [this] { return now; },
                          .random = [] { return 0.5; },
                          .ready = [this] { return ready; },
                          .stopped = [] { return false; },
                          .check = [this] { return Check(); },
                          .retryAfter = [this] { return retryAfter; }});
  }

  Task<bool> Check() {
    ++checks;
    // Thrown inside the coroutine, the error goes to the task and not out of the call that made
    // it.
    if (throws) throw std::runtime_error("broken");
    co_return succeeds;
  }

  double now = 1000;
  bool ready = true;
  bool succeeds = true;
  bool throws = false;
  std::optional<int> retryAfter;
  int checks = 0;
};

TEST_F(FriendsPollerTest, ChecksFollowTheContextAndBackOff) {
  FriendsPoller poller = MakePoller();
  EXPECT_FALSE(poller.Tick()) << "off never checks";
  poller.SetContext(Context::Menu);
  EXPECT_TRUE(poller.Tick());
  RunFrames();
  EXPECT_EQ(poller.DueAt(), 1120);
  now = 1119;
  EXPECT_FALSE(poller.Tick());

  poller.SetContext(Context::FriendsPage);
  EXPECT_EQ(poller.DueAt(), 1030) << "rescheduled from the last check";
  now = 1030;
  succeeds = false;
  retryAfter = 1000;
  EXPECT_TRUE(poller.Tick());
  RunFrames();
  EXPECT_EQ(poller.Failures(), 1);
  EXPECT_EQ(poller.DueAt(), 2030) << "no poll before the server's Retry-After";
  poller.CheckSoon();
  EXPECT_EQ(poller.DueAt(), 2030) << "the badge cannot hammer a failing server";

  throws = true;
  now = 2030;
  EXPECT_TRUE(poller.Tick());
  RunFrames();
  // A check that throws counts as a failure like one that returns false, and the poller still
  // leaves its checking state.
  EXPECT_EQ(poller.Failures(), 2);
  EXPECT_FALSE(poller.Checking());
  EXPECT_EQ(CountLogged("Checking for changes failed: broken"), 1);
}

TEST_F(FriendsPollerTest, ANotReadyServiceIsAskedAgainSoonOrWhenItIsReady) {
  FriendsPoller poller = MakePoller();
  poller.SetContext(Context::Menu);
  ready = false;
  EXPECT_FALSE(poller.Tick());
  // The service is not ready at 1000, so the poller looks again after 5 seconds, unless OnReady
  // makes it due sooner.
  EXPECT_EQ(poller.DueAt(), 1005);
  ready = true;
  poller.OnReady();
  EXPECT_TRUE(poller.Tick());
  RunFrames();
  poller.SetPaused(true);
  now = 1010;
  EXPECT_FALSE(poller.Tick());
  poller.SetPaused(false);
  EXPECT_EQ(poller.DueAt(), 1120) << "ten seconds after a check is too soon to check again";
  poller.SetPaused(true);
  now = 1020;
  poller.SetPaused(false);
  EXPECT_EQ(poller.DueAt(), 1020);
  // Only the Tick after OnReady ran a check. The other two returned false, and resuming merely
  // moved DueAt.
  EXPECT_EQ(checks, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
