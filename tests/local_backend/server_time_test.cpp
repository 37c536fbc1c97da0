#include <gtest/gtest.h>

#include "local_backend/backend.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {
namespace {

using LocalBackend::Backend;
using LocalBackend::Options;

/// Two processes on one folder, each with its own device clock.
class ServerTimeTest : public testing::Test {
 protected:
  std::shared_ptr<VirtualClock> firstClock = std::make_shared<VirtualClock>();
  std::shared_ptr<VirtualClock> secondClock = std::make_shared<VirtualClock>();
  TempFolder folder;
  Backend first{Options::FromSettings(folder.Path(), firstClock)};
  Backend second{Options::FromSettings(folder.Path(), secondClock)};
  const std::int64_t start = (VirtualClock::kDefaultStart - kUnixEpochTicks) / kTicksPerSecond;
};

TEST_F(ServerTimeTest, TheTimeNeverRunsBackAndBothProcessesAgree) {
  EXPECT_EQ(first.Now(), start);
  firstClock->Advance(60);
  EXPECT_EQ(first.Now(), start + 60);
  EXPECT_EQ(second.Now(), start + 60) << "a device whose clock is behind starts at the folder's time";
  secondClock->Advance(30);
  EXPECT_EQ(second.Now(), start + 90) << "and moves on with its own clock from there";

  firstClock->MoveWallClock(-3600);
  EXPECT_EQ(first.Now(), start + 90) << "a clock set back does not take the backend back";
}

TEST_F(ServerTimeTest, AClockMovedForwardMovesEveryDeviceAndADeviceOnlyMoveMovesNone) {
  first.Now();
  second.Now();
  firstClock->MoveWallClock(3600);
  first.CallerClockMoved(3600, true);
  EXPECT_EQ(first.Now(), start + 3600);
  EXPECT_EQ(second.Now(), start + 3600);

  secondClock->MoveWallClock(7200);
  second.CallerClockMoved(7200, false);
  EXPECT_EQ(second.Now(), start + 3600);
  EXPECT_EQ(first.Now(), start + 3600);

  firstClock->MoveWallClock(-600);
  first.CallerClockMoved(-600, true);
  firstClock->Advance(10);
  EXPECT_EQ(first.Now(), start + 3610) << "backwards, only the device moves";
}

TEST_F(ServerTimeTest, AdvancingTheBackendMovesItForEveryDeviceAndRefusesBadInput) {
  first.Now();
  EXPECT_NE(first.Run("advance-time", {"900"}).find("2026-10-05T12:15:00"), std::string::npos);
  EXPECT_EQ(first.Now(), start + 900);
  EXPECT_EQ(second.Now(), start + 900);
  EXPECT_EQ(firstClock->UtcTicks(), VirtualClock::kDefaultStart) << "the devices keep their clocks";
  for (const char* bad : {"-5", "soon", "1.5", "999999999999"}) {
    EXPECT_THROW(first.Run("advance-time", {bad}), LocalBackend::Refusal) << bad;
  }
  EXPECT_EQ(first.Now(), start + 900);
}

// A device moves its clock a day, which moves the folder's day, and runs again: on the clock it was moved to, on the
// clock it had before the move, or a week later. The folder keeps the device's move, so the day counts once.
TEST_F(ServerTimeTest, ADevicesNextRunCountsTheDayItsClockWasMovedOnce) {
  const struct {
    const char* run;
    std::int64_t clock;
    std::int64_t folder;
  } runs[] = {
      {"on the moved clock", 86400 + 60, 86400 + 60},
      {"on the clock before the move", 60, 86400 + 60},
      {"a week after the moved clock", 86400 + 60 + 7 * 86400, 86400 + 60 + 7 * 86400},
  };
  for (const auto& next : runs) {
    TempFolder backendFolder;
    const auto clock = std::make_shared<VirtualClock>();
    const auto options = [&] {
      Options given = Options::FromSettings(backendFolder.Path(), clock);
      given.device = "phone";
      return given;
    };
    {
      Backend run(options());
      clock->Advance(60);
      run.Now();
      clock->MoveWallClock(86400);
      run.CallerClockMoved(86400, true);
      EXPECT_EQ(run.Now(), start + 86400 + 60) << next.run;
    }
    clock->SetUtcTicks(VirtualClock::kDefaultStart + next.clock * kTicksPerSecond);
    Backend again(options());
    EXPECT_EQ(again.Now(), start + next.folder) << next.run;
    clock->Advance(5);
    EXPECT_EQ(again.Now(), start + next.folder + 5) << next.run << ", and on with the device's clock";
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
