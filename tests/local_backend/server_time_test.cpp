#include <gtest/gtest.h>

#include "engine/core/date_time.h"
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

// pelm-local's commands run in a process of their own, on the machine's clock, here three months ahead of the devices'
// date: a command that reads or adds works at the folder's time and leaves it where it stands, on a folder whose time
// has not begun too. Only a command that moves the time moves it, for every device; on a new folder it begins it.
TEST_F(ServerTimeTest, AnOperatorsCommandWorksAtTheFoldersTimeAndMovesItOnlyWhenItSaysSo) {
  constexpr std::int64_t kAhead = 90 * 86400;
  const auto machineClock = std::make_shared<VirtualClock>();
  machineClock->Advance(kAhead);
  const auto command = [&](const TempFolder& on, std::string_view name, const std::vector<std::string>& arguments) {
    Options options = Options::FromSettings(on.Path(), machineClock);
    options.clockMovesTheTime = false;
    return Backend(options).Run(name, arguments);
  };
  const auto iso = [](std::int64_t seconds) { return DateTime::FromUnixSeconds(seconds).ToString(); };

  command(folder, "list-players", {});
  EXPECT_EQ(first.Now(), start) << "a new folder's time begins with its first device";
  firstClock->Advance(60);
  first.Now();
  command(folder, "seed-players", {"1"});
  EXPECT_EQ(first.Db().Row("SELECT created_at FROM players")["created_at"].ToString(), iso(start + 60));
  firstClock->Advance(5);
  EXPECT_EQ(first.Now(), start + 65);
  EXPECT_EQ(second.Now(), start + 65);

  EXPECT_NE(command(folder, "advance-time", {"900"}).find(iso(start + 965)), std::string::npos);
  EXPECT_EQ(first.Now(), start + 965);
  EXPECT_EQ(second.Now(), start + 965);

  const TempFolder fresh;
  command(fresh, "advance-time", {"900"});
  EXPECT_EQ(Backend(Options::FromSettings(fresh.Path(), firstClock)).Now(), start + kAhead + 900);
}

// A device moves its clock a day, which moves the folder's day, and then it or another device new to the folder runs:
// on the clock it was moved to, on the clock it had before the move, or a week later. The folder keeps the device's
// move, and the new device's clock was never moved, so the day counts once either way.
TEST_F(ServerTimeTest, TheNextRunOfTheDeviceOrOfANewOneCountsTheDayTheClockWasMovedOnce) {
  const struct {
    const char* run;
    const char* device;
    std::int64_t clock;
    std::int64_t folder;
  } runs[] = {
      {"on the moved clock", "phone", 86400 + 60, 86400 + 60},
      {"on the clock before the move", "phone", 60, 86400 + 60},
      {"a week after the moved clock", "phone", 86400 + 60 + 7 * 86400, 86400 + 60 + 7 * 86400},
      {"another phone on the moved clock", "other", 86400 + 60, 86400 + 60},
      {"another phone on the clock before the move", "other", 60, 86400 + 60},
      {"another phone a week after the moved clock", "other", 86400 + 60 + 7 * 86400, 86400 + 60 + 7 * 86400},
  };
  for (const auto& next : runs) {
    TempFolder backendFolder;
    const auto clock = std::make_shared<VirtualClock>();
    const auto options = [&](const char* device) {
      Options given = Options::FromSettings(backendFolder.Path(), clock);
      given.device = device;
      return given;
    };
    {
      Backend run(options("phone"));
      clock->Advance(60);
      run.Now();
      clock->MoveWallClock(86400);
      run.CallerClockMoved(86400, true);
      EXPECT_EQ(run.Now(), start + 86400 + 60) << next.run;
    }
    clock->SetUtcTicks(VirtualClock::kDefaultStart + next.clock * kTicksPerSecond);
    Backend again(options(next.device));
    EXPECT_EQ(again.Now(), start + next.folder) << next.run;
    clock->Advance(5);
    EXPECT_EQ(again.Now(), start + next.folder + 5) << next.run << ", and on with the device's clock";
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
