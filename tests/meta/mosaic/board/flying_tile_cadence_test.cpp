/*
 * Drives a FlyingTileCadence through presses, ticks and releases on hand-fed frame times. Launches
 * hands it a callback that notes the time of each call and answers whether the hold may go on, so
 * a test reads the cadence from the times gathered.
 */
#include "meta/mosaic/board/flying/flying_tile_cadence.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brackenhold::Testing {
namespace {

using Meta::Mosaic::FlyingTileCadence;

struct Launches {
  float now = 0;
  std::vector<float> times;
  int allowed = 1000;

  FlyingTileCadence::LaunchRequest Request() {
    return [this] {
      // The call is noted before it is answered, so with allowed = 2 the second launch is recorded
      // and also returns false.
      times.push_back(now);
      return static_cast<int>(times.size()) < allowed;
    };
  }
};

TEST(FlyingTileCadenceTest, AHoldLaunchesAtOnceThenAfterTheDelayThenAtTheInterval) {
  FlyingTileCadence cadence(0.32f, 0.18f);
  Launches launches;
  cadence.Press(launches.Request());
  for (int frame = 1; frame <= 60; ++frame) {
    launches.now = frame / 60.0f;
    cadence.Tick(1 / 60.0f, launches.Request());
  }
  ASSERT_GE(launches.times.size(), 5U);
  const std::vector<float> expected{0, 0.32f, 0.50f, 0.68f, 0.86f};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(launches.times[i], expected[i], 1 / 60.0f + 1e-4f);
}

TEST(FlyingTileCadenceTest, ALongFrameLaunchesEveryTileThatFellDueInIt) {
  FlyingTileCadence cadence(0.32f, 0.18f);
  Launches launches;
  cadence.Press(launches.Request());
  // After 0.86 s the next tile would be due at 1.04 s, just past this tick.
  cadence.Tick(1, launches.Request());
  EXPECT_EQ(launches.times.size(), 5U) << "at 0, 0.32, 0.50, 0.68 and 0.86 s";

  // About 555 launches fall due in 100 s at 0.18 s each, so the cap decides the count.
  cadence.Tick(100, launches.Request());
  EXPECT_EQ(launches.times.size(), 5U + FlyingTileCadence::kMostLaunchesPerTick);
}

TEST(FlyingTileCadenceTest, ARefusedLaunchEndsTheHold) {
  FlyingTileCadence cadence(0.32f, 0.18f);
  Launches launches{.allowed = 2};
  cadence.Press(launches.Request());
  cadence.Tick(1, launches.Request());
  EXPECT_EQ(launches.times.size(), 2U);
  EXPECT_FALSE(cadence.IsHolding());

  cadence.Press(launches.Request());
  cadence.Release();
  cadence.Tick(1, launches.Request());
  EXPECT_EQ(launches.times.size(), 3U) << "a released hold launches nothing more";
}

TEST(FlyingTileCadenceTest, DelaysAreKeptWithinTheirLimits) {
  const FlyingTileCadence cadence(-1, 0);
  EXPECT_EQ(cadence.InitialDelay(), 0);
  EXPECT_EQ(cadence.RepeatInterval(), 0.01f);
}

}  // namespace
}  // namespace Brackenhold::Testing
