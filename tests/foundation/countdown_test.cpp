/*
 * Runs a Countdown in the engine's loop and checks which whole seconds its looks see and when they
 * come. Each test passes Start a look made by CountTo, which appends to secondsLeft and lookedAt
 * while time remains and returns nothing once the end is reached. LoopOf(*this).RunFor lets the
 * time pass, and the recorded lists are compared afterwards.
 */
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "foundation/clock/wall_clock_seconds.h"
#include "support/loop_pace.h"

namespace Brackenhold::Testing {
namespace {

using testing::ElementsAre;

class Shows final : public Component {};

/// A countdown to an end, whose looks note the whole seconds left and when they came.
class CountdownTest : public EngineTest {
 protected:
  // The look holds the fixture by pointer and reads UtcTicks anew at each call, so a moved wall
  // clock changes the very next answer. The call that finds no time left records nothing.
  Countdown::Look CountTo(std::int64_t end) {
    return [this, end]() -> std::optional<std::int64_t> {
      const std::int64_t left = end - Time::UtcTicks();
      if (left <= 0) return std::nullopt;
      // Integer division drops the part second: 3.25 s left is noted as 3, and 0.25 s as 0.
      secondsLeft.push_back(left / kTicksPerSecond);
      lookedAt.push_back(Time::RealtimeSinceStartup());
      return end;
    };
  }

  Shows& owner = Root().AddChild("Countdown").Add<Shows>();
  Countdown countdown;
  std::vector<std::int64_t> secondsLeft;
  std::vector<double> lookedAt;
};

TEST_F(CountdownTest, ItLooksJustAfterEachOfItsOwnSecondsWhileTheLoopWaitsBetweenThemAndStopsAtTheEnd) {
  const double began = Time::RealtimeSinceStartup();
  // A quarter second past a whole one, so that its seconds are not the wall clock's.
  countdown.Start(owner, CountTo(Time::UtcTicks() + 3 * kTicksPerSecond + kTicksPerSecond / 4));
  const int frames = LoopOf(*this).RunFor(5);
  EXPECT_THAT(secondsLeft, ElementsAre(3, 2, 1, 0));
  ASSERT_EQ(lookedAt.size(), 4U);
  for (std::size_t second = 1; second < lookedAt.size(); ++second) {
    // Look 0 comes at the start. With 3.25 s to count, 3 whole seconds are left after 0.25 s, so
    // look 1 is due at 0.25, look 2 at 1.25 and look 3 at 2.25.
    EXPECT_NEAR(lookedAt[second] - began, 0.25 + static_cast<double>(second - 1), 0.01) << "look " << second;
  }
  EXPECT_LE(frames, 6) << "the first look, one a second, the end, and the last wait";
  EXPECT_FALSE(countdown.IsRunning());
  EXPECT_EQ(IdleSeconds(), std::numeric_limits<double>::infinity()) << "nothing left to count asks for nothing";
}

TEST_F(CountdownTest, AClockMovedEitherWayIsReadAtTheNextLook) {
  countdown.Start(owner, CountTo(Time::UtcTicks() + 3600 * kTicksPerSecond));
  LoopOf(*this).RunFor(2.5);
  clock->MoveWallClock(30 * 60);
  LoopOf(*this).RunFor(1);
  clock->MoveWallClock(-45 * 60);
  LoopOf(*this).RunFor(1);
  // Unmoved, the last two looks would note 3596 and 3595. The clock is 1800 s ahead at the fourth,
  // which gives 1796, and 900 s behind at the fifth, which gives 4495.
  EXPECT_THAT(secondsLeft, ElementsAre(3599, 3598, 3597, 1796, 4495));
}

TEST_F(CountdownTest, AStartReplacesTheLooksBeforeItAndAnInactiveNodeStartsNone) {
  const std::int64_t end = Time::UtcTicks() + 60 * kTicksPerSecond;
  countdown.Start(owner, CountTo(end));
  countdown.Start(owner, CountTo(end));
  LoopOf(*this).RunFor(2.5);
  // Both looks write to the same list, so any left over from the first Start would show up as
  // repeated numbers.
  EXPECT_THAT(secondsLeft, ElementsAre(59, 58, 57)) << "one look a second";

  owner.GetNode().SetActive(false);
  EXPECT_FALSE(countdown.IsRunning()) << "the looks stop with the node";
  countdown.Start(owner, CountTo(end));
  EXPECT_FALSE(countdown.IsRunning());
  LoopOf(*this).RunFor(2);
  EXPECT_EQ(secondsLeft.size(), 3U);
  EXPECT_EQ(CountLogged("A routine cannot start"), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
