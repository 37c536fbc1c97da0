/*
 * Runs the notification manager against fakes of the phone and checks what gets scheduled, for
 * when and in which words, and when a prize is published. A test first sets up its preferences,
 * served reminders, variables and hooks, then calls Start, which adds the manager and gives it
 * half a second to get going. Raising Game::setupNotificationsGameEvent makes the same manager
 * schedule a new round. The stamp of the last prize lives on through Restart, which lets one test
 * play several launches.
 */
#include "notifications/local/notification_manager.h"

#include <algorithm>
#include <utility>

#include "backend/data/config/leaderboard_config.h"
#include "engine/core/service.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/prefs.h"
#include "foundation/acquisition/ua_event_prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "notifications/local/notification_hooks.h"
#include "notifications/local/notification_preferences.h"
#include "notifications/local/views/notification_settings_view.h"
#include "platform/local_notifications.h"
#include "platform/phone_notifications.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Notifications::NotificationManager;
using Notifications::NotificationPreferences::SetRemindersEnabled;
using Pelm::Config::NotificationData;
using Pelm::Config::NotificationPrize;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr double kHour = 3600;

/// The phone's package, which keeps what it was asked.
class FakePackage final : public Platform::ILocalNotifications {
 public:
  // The flag is read at each call, so a test can clear it and have a later attempt succeed.
  void Initialize() override {
    if (fails) throw std::runtime_error("no package");
  }
  void Schedule(const Platform::LocalNotification& notification) override { scheduled.push_back(notification); }
  // The list shows what is standing, not a history. A new round has to cancel the old one first,
  // or both would show up in Hours().
  void CancelAll() override { scheduled.clear(); }
  std::string LaunchData() override { return launchData; }
  // Resume data is handed over once and is empty on the next call, whereas LaunchData gives the
  // same text however often it is read.
  std::string TakeResumeData() override { return std::exchange(resumeData, ""); }

  bool fails = false;
  std::string launchData;
  std::string resumeData;
  std::vector<Platform::LocalNotification> scheduled;
};

// The permission is the one answer that tests change, also while the manager is already running;
// the rest is fixed or does nothing.
class FakePhone final : public Platform::IPhoneNotifications {
 public:
  bool AreNotificationsEnabled() override { return true; }
  Platform::NotificationPermission PermissionStatus() override { return permission; }
  void CreateChannel(const Platform::NotificationChannel&) override {}
  void OpenAppNotificationSettings() override {}
  void CancelAll() override {}

  Platform::NotificationPermission permission = Platform::NotificationPermission::Allowed;
};

// The delay is in days, and {0} in a message stands for the prize amount. With 0 coins the entry
// has no prize.
NotificationData Reminder(double days, int coins, std::vector<std::string> messages = {"Come back for {0}"}) {
  return {.title = "Lurbin",
          .messages = std::move(messages),
          .delay = days,
          .notificationPrize = coins > 0 ? NotificationPrize::Coin : NotificationPrize::None,
          .prizeAmount = coins};
}

/// The manager on a root of its own, with the phone's package written down.
class NotificationManagerTest : public EngineTest {
 protected:
  // The fakes are provided here, before a test can call Start, so the manager finds them when it
  // begins.
  void OnRunStarted() override {
    Provide<Platform::ILocalNotifications>(package);
    Provide<Platform::IPhoneNotifications>(phone);
    Game::openNotificationRewardGameEvent->RegisterListener({this, [this] { ++published; }});
  }

  // Kept apart from OnRunStarted so that a test can prepare its state first, and can start a
  // second manager after Restart.
  NotificationManager& Start() {
    auto& manager =
        Root()
            .AddChild("Notifications")
            .Add<NotificationManager>({.onSetupNotification = *Game::setupNotificationsGameEvent,
                                       .onNotificationPrizeReceivedVariable = *Game::openNotificationRewardVariable,
                                       .onNotificationPrizeReceivedEvent = *Game::openNotificationRewardGameEvent,
                                       .dailyRewardReference = *Meta::Shop::dailyRewardVariable});
    RunFor(0.5);
    return manager;
  }

  // Saving an empty list is not the same as saving none: after Serve({}) the manager has no
  // reminders of its own to send, while without a call to Serve it falls back on the default ones.
  static void Serve(std::vector<NotificationData> reminders) {
    Pelm::Config::NotificationConfig config;
    config.notificationsData = std::move(reminders);
    Pelm::Config::NotificationPrefs::Save(config);
  }

  /// Hours from now of each scheduled notification.
  std::vector<double> Hours() const {
    // In the order of scheduling, unsorted, so ElementsAre checks that order as well.
    std::vector<double> hours;
    for (const auto& each : package->scheduled) hours.push_back(each.delaySeconds / kHour);
    return hours;
  }

  // Stores local time as a decimal count of ticks; a negative offset lies in the past.
  static void StoreTime(const char* key, double secondsFromNow) {
    Prefs::SetString(key, std::to_string((DateTime::Now() + TimeSpan::FromSeconds(secondsFromNow)).Ticks()));
  }

  /// A streak that has no next day asks for no reminder of it.
  static void NoDailyReminder() { Meta::Shop::dailyRewardVariable->SetValue({.currentStreak = -1}); }

  // The claim is stamped in UTC, unlike the times from StoreTime, which are local.
  void ClaimedTheDailyReward(double secondsFromNow) {
    Meta::Shop::dailyRewardVariable->SetValue(
        {.currentStreak = 2,
         .lastClaimedTimestamp = (DateTime::UtcNow() + TimeSpan::FromSeconds(secondsFromNow)).Ticks()});
  }

  // The fixture owns the fakes, so launch data set before a Restart is still there for the next
  // Start.
  const std::shared_ptr<FakePackage> package = std::make_shared<FakePackage>();
  const std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();
  int published = 0;
};

// Nothing is served, so these are the default reminders. With no stored anchor the count begins
// now, and the hours come out as whole days.
TEST_F(NotificationManagerTest, AFirstStartAnchorsTheDefaultRemindersNowAtTheirWholeDays) {
  NoDailyReminder();
  Start();
  std::vector<double> days;
  for (const double hours : Hours()) days.push_back(hours / 24);
  EXPECT_THAT(days, ElementsAre(1, 2, 3, 5, 7, 10, 14, 21, 28));
  EXPECT_EQ(package->scheduled.front().smallIcon, "icon_1");
  EXPECT_EQ(package->scheduled.front().largeIcon, "icon_0");
  EXPECT_TRUE(package->scheduled.front().data.empty());
  // Index 3 is the reminder of day 5, which offers 100 coins. Its data is the whole entry as JSON,
  // from which the prize is read back when the player opens it.
  EXPECT_EQ(FromJsonText<NotificationData>(package->scheduled[3].data).prizeAmount, 100)
      << "coin ones carry their entry";
  // Ticks pass between the start and this check, so the stamp may be up to a second off.
  EXPECT_NEAR(static_cast<double>(*Text::ParseInt64(Prefs::GetString(NotificationManager::SetupDateKey))),
              static_cast<double>(DateTime::Now().Ticks()), TimeSpan::FromSeconds(1).Ticks());
}

// The default reminders are Persian; an English game, offline or before any fill, sends their English texts. Texts
// that were served stay as they came, in any language. A Persian game's prize reads in Persian digits.
TEST_F(NotificationManagerTest, TheDefaultRemindersSpeakTheGamesLanguageAndServedOnesStayAsServed) {
  NoDailyReminder();
  // The text is UTF-8, so it is converted to UTF-16 first; its single bytes could not be compared
  // with the range of Arabic script. Persian digits lie in that range too and count as letters
  // here.
  const auto persianLetters = [](const std::string& text) {
    return std::ranges::any_of(Text::ToUtf16(text), [](char16_t unit) { return unit >= 0x0600 && unit <= 0x06FF; });
  };
  Localization::SetLanguage(Localization::kEnglish);
  Start();
  ASSERT_EQ(package->scheduled.size(), 9u);
  for (const auto& each : package->scheduled) {
    EXPECT_EQ(each.title, "Lurbin");
    EXPECT_FALSE(persianLetters(each.text)) << each.text;
  }
  EXPECT_TRUE(Text::Contains(package->scheduled[3].text, "100 coins")) << package->scheduled[3].text;
  EXPECT_EQ(FromJsonText<NotificationData>(package->scheduled[3].data).title, "Lurbin") << "its prize's entry too";

  Localization::SetLanguage(Localization::kPersian);
  // The language change alone is not relied on: the event asks for a new round, which is then
  // written in the new language.
  Game::setupNotificationsGameEvent->Raise();
  EXPECT_EQ(package->scheduled[3].title, "لوربین");
  EXPECT_TRUE(persianLetters(package->scheduled[3].text)) << package->scheduled[3].text;
  for (const auto& each : package->scheduled) {
    // Comparing bytes is enough here, because in UTF-8 the bytes of a multi-byte character never
    // fall between '0' and '9'.
    EXPECT_FALSE(std::ranges::any_of(each.text, [](char c) { return c >= '0' && c <= '9'; }))
        << "the phone shows a Persian text's digits as they are given: " << each.text;
  }
  EXPECT_TRUE(Text::Contains(package->scheduled[3].text, "۱۰۰ سکه")) << package->scheduled[3].text;

  // One served reminder takes the place of all nine default ones, and its Persian text stays
  // although the game is now in English.
  Serve({Reminder(1, 0, {"بیا بازی کنیم"})});
  Localization::SetLanguage(Localization::kEnglish);
  Game::setupNotificationsGameEvent->Raise();
  ASSERT_EQ(package->scheduled.size(), 1u);
  EXPECT_EQ(package->scheduled[0].text, "بیا بازی کنیم");
}

TEST_F(NotificationManagerTest, TheAnchorHoldsForTwentyHoursAndADelayCountsInWholeDays) {
  // 2.9 days count as 2. With the anchor ten hours back, the reminders are due in 24 - 10 = 14 and
  // 48 - 10 = 38 hours.
  Serve({Reminder(1, 0), Reminder(2.9, 0)});
  StoreTime(NotificationManager::SetupDateKey, -10 * kHour);
  NoDailyReminder();
  Start();
  EXPECT_THAT(Hours(), ElementsAre(testing::DoubleNear(14, 0.01), testing::DoubleNear(38, 0.01)));

  // 21 hours is past the limit of 20, so the anchor becomes now and the same reminders are due in
  // 24 and 48 hours.
  StoreTime(NotificationManager::SetupDateKey, -21 * kHour);
  Game::setupNotificationsGameEvent->Raise();
  EXPECT_THAT(Hours(), ElementsAre(testing::DoubleNear(24, 0.01), testing::DoubleNear(48, 0.01)))
      << "an older anchor moves to now";
}

TEST_F(NotificationManagerTest, AReminderThatCannotBeShownIsLeftOutAndTheOthersStand) {
  Serve({Reminder(1, 0, {}), Reminder(2, 50, {"Take {0 coins"}), Reminder(3, 0, {"Only } here"}),
         Reminder(4, 70, {"{0} coins, {{really}}"}), Reminder(0, 0), Reminder(5, 0, {"Say {1}"})});
  NoDailyReminder();
  Start();
  ASSERT_EQ(package->scheduled.size(), 1U) << "an empty list, broken braces, no delay or a second value: left out";
  // {0} became the amount, and the doubled braces, which are the escape for a literal brace, came
  // out single.
  EXPECT_EQ(package->scheduled.front().text, "70 coins, {really}");
}

TEST_F(NotificationManagerTest, WithRemindersOffNothingIsScheduledAndTheSameValueChangesNothing) {
  Start();
  ASSERT_FALSE(package->scheduled.empty());
  int changes = 0;
  Notifications::NotificationPreferences::RemindersChanged->Add({this, [&] { ++changes; }});
  // Reminders are on from the start, so setting them on again neither writes the key nor tells the
  // listeners.
  SetRemindersEnabled(true);
  EXPECT_FALSE(Prefs::HasKey(Notifications::NotificationPreferences::RemindersKey));
  SetRemindersEnabled(false);
  EXPECT_EQ(changes, 1);
  EXPECT_THAT(package->scheduled, IsEmpty());
  // Going to the background must not bring the reminders back while they are switched off.
  Lifecycle::SetPaused(true);
  RunFrames(1);
  EXPECT_THAT(package->scheduled, IsEmpty());
}

TEST_F(NotificationManagerTest, TheDailyRewardsReminderComesAnHourAfterTheNextClaimOpensUnlessClaimedSince) {
  // The empty list leaves the daily reward's reminder as the one thing to schedule.
  Serve({});
  StoreTime(NotificationManager::SetupDateKey, -kHour);
  ClaimedTheDailyReward(-21 * kHour);  // 20 hours before the anchor
  Start();
  // The anchor is an hour old, so 24 hours from now is 25 hours after the anchor.
  EXPECT_THAT(Hours(), ElementsAre(testing::DoubleNear(24, 0.01)));
  EXPECT_EQ(package->scheduled.front().text, "Your daily reward is ready to claim!");

  // A claim later than the anchor means that the reward was already taken, so the new round
  // schedules nothing.
  ClaimedTheDailyReward(kHour);  // 2 hours after the anchor
  Game::setupNotificationsGameEvent->Raise();
  EXPECT_THAT(package->scheduled, IsEmpty());
}

TEST_F(NotificationManagerTest, TheWeeklyBoardsReminderComesSixHoursBeforeTheResetForTheTopThirty) {
  Serve({});
  // The empty list and the fresh claim keep other reminders away, so what Hours() returns belongs
  // to the weekly board.
  ClaimedTheDailyReward(0);
  Pelm::Config::LeaderboardConfig config;
  config.weeklySettings.isEnabled = true;
  Pelm::Config::LeaderboardConfigPrefs::Save(config);
  struct Case {
    int rank;
    double resetInHours;
    std::vector<double> hours;
  };
  // Rank 31 is one place too low. Rank 1 qualifies, but 5 - 6 hours lies in the past. Rank 30 is
  // the last that counts, and 48 - 6 gives 42.
  for (const Case& each : {Case{31, 48, {}}, Case{1, 5, {}}, Case{30, 48, {42}}}) {
    // By value: the manager asks again when the app quits, after this loop.
    const double resetInHours = each.resetInHours;
    const int rank = each.rank;
    *Notifications::NotificationHooks::weeklyLeaderboardPrefs = {
        .GetComingResetTime =
            [resetInHours] { return DateTime::UtcNow().ToUnixSeconds() + std::int64_t(resetInHours * kHour); },
        .IsCachedWeeklyPlayerValid = [] { return true; },
        .GetValidCurrentWeeklyPlayerRank = [rank] { return rank; }};
    // The manager starts once, after the first case's hooks are in place; later cases swap the
    // hooks and raise the event again.
    if (!NotificationManager::IsInitialized()) Start();
    Game::setupNotificationsGameEvent->Raise();
    std::vector<double> hours;
    // Simulated time passes while the manager starts, so the delay falls slightly short of whole
    // hours.
    for (const double h : Hours()) hours.push_back(std::round(h));
    EXPECT_EQ(hours, each.hours) << "rank " << each.rank;
  }
}

TEST_F(NotificationManagerTest, ACoinRemindersPrizeIsPublishedOnceADayAndAnUnreadableStampCountsAsNever) {
  package->launchData = ToJsonText(Reminder(10, 300));
  // A stamp that cannot be read must not block the prize. The payout then writes a good one, on
  // which the next two launches depend.
  Prefs::SetString(NotificationManager::RewardTimeKey, "{garbage");
  Start();
  EXPECT_EQ(published, 1);
  EXPECT_EQ(Game::openNotificationRewardVariable->Value().prizeAmount, 300);

  Restart();
  published = 0;
  // The launch data still holds the 300 coins, so the 23 hours since the last prize are what holds
  // this one back.
  clock->MoveWallClock(23 * kHour);
  Start();
  EXPECT_EQ(published, 0) << "within a day of the last prize";

  Restart();
  // Now 25 hours have passed since the prize, so the daily limit no longer applies and the missing
  // prize is the reason that nothing is published.
  clock->MoveWallClock(2 * kHour);
  package->launchData = ToJsonText(Reminder(3, 0));
  Start();
  EXPECT_EQ(published, 0) << "a reminder without a prize";
}

TEST_F(NotificationManagerTest, APackageThatCannotStartSchedulesNothingUntilAFocusGainSucceeds) {
  package->fails = true;
  Start();
  EXPECT_THAT(package->scheduled, IsEmpty());
  EXPECT_FALSE(NotificationManager::IsInitialized());
  package->fails = false;
  // Focus is lost first so that the next line is a real change from unfocused to focused, which is
  // what makes the manager try again.
  Lifecycle::SetFocus(false);
  Lifecycle::SetFocus(true);
  RunFor(0.5);
  EXPECT_TRUE(NotificationManager::IsInitialized());
  EXPECT_FALSE(package->scheduled.empty());
}

TEST_F(NotificationManagerTest, APermissionIsReportedOnceAnsweredButNotWhenLeftUnansweredForTwoMinutes) {
  phone->permission = Platform::NotificationPermission::NotRequested;
  Start();
  // Simulated in steps of half a second. The answer comes after 60 seconds, within the two minutes
  // for which the manager keeps looking.
  RunFor(60, 0.5);
  phone->permission = Platform::NotificationPermission::Denied;
  RunFor(1);
  EXPECT_TRUE(UaEventPrefs::HasFired("notification_permission_denied"));

  Restart();
  phone->permission = Platform::NotificationPermission::NotRequested;
  Start();
  // One second past the two minutes, so the answer given next comes too late to be reported.
  RunFor(121, 0.5);
  phone->permission = Platform::NotificationPermission::Allowed;
  RunFor(1);
  EXPECT_FALSE(UaEventPrefs::HasFired("notification_permission_granted"));
}

// What nothing in play calls: the test notification, the prize step for a given text, and cancelling everything.
TEST_F(NotificationManagerTest, TheTestNotificationAPrizeForAGivenTextAndCancellingAll) {
  NoDailyReminder();
  // Without served reminders and a daily one, the test notification is alone in the list.
  Serve({});
  NotificationManager& manager = Start();
  manager.PushTestRewardedNotification();
  ASSERT_EQ(package->scheduled.size(), 1U);
  EXPECT_EQ(package->scheduled.front().delaySeconds, 40);
  EXPECT_EQ(package->scheduled.front().title, "جایزه تست");
  EXPECT_EQ(package->scheduled.front().text, "تست جایزه");
  EXPECT_EQ(FromJsonText<NotificationData>(package->scheduled.front().data).prizeAmount, 10);
  NotificationManager::DisableNotifications();
  EXPECT_THAT(package->scheduled, IsEmpty());

  // Passes the text straight to the prize step, as if the player had opened a reminder worth 200
  // coins. No earlier prize is on record, so it is published.
  manager.HandleUnlockAndRewards(ToJsonText(Reminder(7, 200)));
  EXPECT_EQ(published, 1);
  EXPECT_EQ(Game::openNotificationRewardVariable->Value().prizeAmount, 200);
  // The text is no JSON, and the prize just given also closes the day, so neither an exception nor
  // a second event may come out.
  manager.HandleUnlockAndRewards("{not json");
  EXPECT_EQ(published, 1) << "within a day nothing is published, not even an empty entry";
}

// A plain test without the fixture, because ShowsMatches is static and depends on its two
// arguments alone.
TEST(NotificationSettingsViewTest, TheMatchesRowNeedsPushAndDuels) {
  using Notifications::NotificationSettingsView;
  EXPECT_TRUE(NotificationSettingsView::ShowsMatches(true, true));
  EXPECT_FALSE(NotificationSettingsView::ShowsMatches(true, false));
  EXPECT_FALSE(NotificationSettingsView::ShowsMatches(false, true));
}

}  // namespace
}  // namespace Brackenhold::Testing
