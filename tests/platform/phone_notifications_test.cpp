#include <memory>

#include "engine/storage/files.h"
#include "platform/desktop/desktop_local_notifications.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/phone_tray.h"
#include "support/engine_test.h"

namespace Brackenhold::Platform::Desktop {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The desktop's phone: its package of local notifications, its tray and its permission, in the data folder.
class PhoneNotificationsTest : public Testing::EngineTest {
 protected:
  void Schedule(const std::string& title, double delaySeconds, std::string data = {}) {
    package->Schedule({.title = title,
                       .text = title + " text",
                       .delaySeconds = delaySeconds,
                       .smallIcon = "icon_1",
                       .largeIcon = "icon_0",
                       .data = std::move(data)});
  }

  static std::vector<std::string> Titles(const std::vector<TrayEntry>& entries) {
    std::vector<std::string> titles;
    for (const TrayEntry& entry : entries) titles.push_back(entry.title);
    return titles;
  }

  std::shared_ptr<DesktopPhoneNotifications> phone = std::make_shared<DesktopPhoneNotifications>(nullptr, nullptr);
  std::shared_ptr<DesktopLocalNotifications> package = std::make_shared<DesktopLocalNotifications>(phone);
};

TEST_F(PhoneNotificationsTest, DueEntriesMoveToTheTrayAcrossRunsAndCancellingLeavesTheTray) {
  DesktopPhoneNotifications::SetEnabled(true);
  Schedule("Later", 3 * 3600);
  Schedule("Soon", 60, R"({"prizeAmount":100})");
  EXPECT_THAT(Titles(PhoneTray::Scheduled()), ElementsAre("Soon", "Later"));

  Restart();
  clock->MoveWallClock(120);
  EXPECT_THAT(Titles(PhoneTray::Shown()), ElementsAre("Soon")) << "the schedule outlives the game";
  EXPECT_THAT(Titles(PhoneTray::Scheduled()), ElementsAre("Later"));

  package->CancelAll();
  EXPECT_THAT(PhoneTray::Scheduled(), IsEmpty());
  const auto shown = PhoneTray::Shown();
  ASSERT_THAT(Titles(shown), ElementsAre("Soon"));

  const std::optional<TrayEntry> opened = PhoneTray::Take(shown.front().id);
  ASSERT_TRUE(opened.has_value());
  PhoneTray::SetLaunch(*opened);
  EXPECT_EQ(package->LaunchData(), R"({"prizeAmount":100})");
  EXPECT_THAT(PhoneTray::Shown(), IsEmpty());
  EXPECT_FALSE(PhoneTray::Take(shown.front().id).has_value()) << "an entry opens once";
}

// What one frame scheduled is written once that frame is over, off the frame, so
// that a game killed after it keeps its reminders; changes made while a write is
// under way follow it in order, and the last of them is what the disk keeps.
TEST_F(PhoneNotificationsTest, AFramesScheduleIsWrittenAfterTheFrameInOrderAndTheLastStateWins) {
  const Path file = Files::DataFolder() / "notifications.json";
  const auto onDisk = [&] { return Files::TryRead(file).value_or(""); };
  for (int day = 1; day <= 9; ++day) Schedule("Day " + std::to_string(day), day * 86400.0);
  RunFrames(1);
  EXPECT_THAT(onDisk(), testing::Not(testing::HasSubstr("Day 9"))) << "not inside the frame";
  package->CancelAll();  // while the first write is under way
  RunFrames(1);
  EXPECT_THAT(onDisk(), testing::HasSubstr("Day 9")) << "the first state, written off the frame";
  Schedule("Later", 3600);
  RunFrames(2);
  EXPECT_THAT(onDisk(), testing::AllOf(testing::Not(testing::HasSubstr("Day 9")), testing::HasSubstr("Later")));

  Schedule("Last", 7200);
  RunFrames(1);
  Restart();  // the run ends with its write not yet done
  EXPECT_THAT(Titles(PhoneTray::Scheduled()), ElementsAre("Later", "Last"));
}

TEST_F(PhoneNotificationsTest, ADamagedFileIsSetAsideAndTheTrayStartsEmpty) {
  Files::Write(Files::DataFolder() / "notifications.json", "{garbage");
  EXPECT_THAT(PhoneTray::Shown(), IsEmpty());
  Schedule("Again", 60);
  EXPECT_THAT(Titles(PhoneTray::Scheduled()), ElementsAre("Again"));
  EXPECT_EQ(Files::TryRead(Files::DataFolder() / "notifications.damaged.json"), "{garbage");
}

TEST_F(PhoneNotificationsTest, ThePermissionIsAskedOnceAndTheSwitchFollowsIt) {
  EXPECT_EQ(phone->PermissionStatus(), NotificationPermission::NotRequested) << "API 34 asks";
  EXPECT_FALSE(phone->AreNotificationsEnabled());
  phone->allows = false;
  package->Initialize();
  EXPECT_EQ(phone->PermissionStatus(), NotificationPermission::Denied);
  phone->allows = true;
  package->Initialize();
  EXPECT_EQ(phone->PermissionStatus(), NotificationPermission::Denied) << "an answered question is not asked again";
  EXPECT_EQ(Journal::Read("phoneNotifications", "askPermission").size(), 1U);

  DesktopPhoneNotifications::SetEnabled(true);
  EXPECT_TRUE(phone->AreNotificationsEnabled());
  EXPECT_EQ(phone->PermissionStatus(), NotificationPermission::Allowed);
}

// The phone keeps its record apart from the app: a change is seen at once and written off the app's frame, the last
// of two changes is what the disk keeps, and a run that ends before its write still leaves the change there.
TEST_F(PhoneNotificationsTest, ThePermissionIsWrittenOffTheFrameAndTheLastChangeStays) {
  const Path file = Files::DataFolder() / "phone_notifications.json";
  const auto onDisk = [&] { return Files::TryRead(file).value_or(""); };
  DesktopPhoneNotifications::SetEnabled(true);
  EXPECT_TRUE(phone->AreNotificationsEnabled()) << "seen at once";
  EXPECT_EQ(onDisk(), "") << "not inside the frame";
  DesktopPhoneNotifications::SetEnabled(false);
  RunFrames(3);
  EXPECT_THAT(onDisk(), testing::HasSubstr(R"("enabled":false)")) << "the last change, after the first";

  DesktopPhoneNotifications::SetEnabled(true);
  Restart();  // the run ends with its write not yet done
  EXPECT_THAT(onDisk(), testing::HasSubstr(R"("enabled":true)"));
  EXPECT_TRUE(phone->AreNotificationsEnabled());
}

// A phone that was refused the permission, or whose switch was turned off, shows none of the app's notifications when
// their time comes, reminders and pushes alike, and allowing them later does not bring the dropped ones back.
TEST_F(PhoneNotificationsTest, ARefusedPhoneShowsNoneOfTheAppsNotificationsEvenOnceAllowedLater) {
  phone->allows = false;
  package->Initialize();
  Schedule("Reminder", 60);
  Schedule("Tomorrow", 86400);
  PhoneTray::Show({.title = "Your turn", .body = "Your opponent has played."});
  clock->MoveWallClock(120);
  EXPECT_THAT(PhoneTray::Shown(), IsEmpty());
  EXPECT_THAT(Titles(PhoneTray::Scheduled()), ElementsAre("Tomorrow")) << "what waits still waits";
  EXPECT_EQ(Journal::Read("notifications", "drop").size(), 2U);

  DesktopPhoneNotifications::SetEnabled(true);
  EXPECT_THAT(PhoneTray::Shown(), IsEmpty()) << "the dropped reminder stays dropped";
  clock->MoveWallClock(86400);
  EXPECT_THAT(Titles(PhoneTray::Shown()), ElementsAre("Tomorrow")) << "an allowed phone shows what comes next";

  DesktopPhoneNotifications::SetEnabled(false);
  Schedule("Switched off", 60);
  clock->MoveWallClock(120);
  EXPECT_THAT(Titles(PhoneTray::Shown()), ElementsAre("Tomorrow")) << "the switch turned off drops the next";
}

TEST_F(PhoneNotificationsTest, ANotificationWithAnIconTheAppLacksIsRefused) {
  EXPECT_THROW(package->Schedule({.title = "No icon", .smallIcon = "icon_9", .largeIcon = "icon_0"}),
               std::invalid_argument);
  EXPECT_THAT(PhoneTray::Scheduled(), IsEmpty());
}

}  // namespace
}  // namespace Brackenhold::Platform::Desktop
