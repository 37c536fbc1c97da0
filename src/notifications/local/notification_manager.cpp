/*
 * Rebuilds the phone's pending notifications from configuration and stored state, and handles the
 * data of a reminder that was opened. Nothing is scheduled by SetupNotifications until the
 * run-wide flag says that the package has started, which waits for focus and a quiet frame. From
 * then on each trigger cancels everything and schedules anew. A stored anchor time ties the parts
 * together: reminder delays, the daily reward's fire time and the analytics day all count from it.
 * Opened data from a launch or a resume takes one path, first to the prize variable and its event,
 * then to analytics.
 */
#include "notifications/local/notification_manager.h"

#include <cmath>
#include <stdexcept>

#include "backend/data/config/leaderboard_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/regex.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/localization/localization.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/prefs.h"
#include "foundation/acquisition/ua_milestones.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"
#include "notifications/local/notification_hooks.h"
#include "notifications/local/notification_preferences.h"
#include "platform/analytics/firebase.h"
#include "platform/device.h"
#include "platform/local_notifications.h"
#include "platform/phone_notifications.h"

namespace Brackenhold::Notifications {
namespace {

using Pelm::Config::NotificationPrize;
using Entry = Pelm::Config::NotificationData;

/// The reminders are anchored at most once in this long.
constexpr TimeSpan kAnchorAge = TimeSpan::FromHours(20);
constexpr TimeSpan kOneDay = TimeSpan::FromDays(1);
/// The day's reward is ready a day after its claim; its reminder comes an hour after that.
constexpr TimeSpan kDailyReadyAfter = TimeSpan::FromDays(1) + TimeSpan::FromHours(1);
// How long before the weekly reset the reminder fires: a reset at 18:00 is announced at 12:00.
constexpr TimeSpan kWeeklyAhead = TimeSpan::FromHours(6);
// Stands in for the delay of coin reminders and of the weekly reminder in debug mode; the daily
// reward's reminder keeps its real time.
constexpr double kDebugDelaySeconds = 60;
constexpr double kTestDelaySeconds = 40;

/// The development editor's test branches, which a build of the game never takes.
constexpr bool kInEditor = false;

/// The package starts once a run, whichever persistent root asks.
PerRun<bool> initialized;

// Throws instead of returning null. InitializePermissions turns the throw into a logged failure
// that leaves the flag unset, and SetupNotifications checks that flag before it comes here.
Platform::ILocalNotifications& Package() {
  auto* package = FindService<Platform::ILocalNotifications>();
  if (!package) throw std::runtime_error("this device has no local notifications");
  return *package;
}

// Does nothing when the service is absent, so error paths can call it without a check of their
// own.
void ReportToCrashlytics(const std::string& message) {
  if (auto* crashlytics = FindService<Platform::ICrashlytics>()) crashlytics->ReportNonFatal(message);
}

DateTime Now() { return DateTime::Now(); }

/// Decimal text of local ticks.
std::optional<DateTime> StoredTime(const char* key) {
  // Three outcomes: a missing key gives nothing, text that is no number or is negative throws
  // invalid_argument, and the rest is read as local time. Both callers catch the throw and choose
  // their own fallback.
  if (!Prefs::HasKey(key)) return std::nullopt;
  const std::optional<std::int64_t> ticks = Text::ParseInt64(Prefs::GetString(key));
  if (!ticks || *ticks < 0) throw std::invalid_argument(fmt::format("\"{}\" holds no time", key));
  return DateTime::FromTicks(*ticks, TimeKind::Local);
}

// Only the ticks are written, not their kind, so the time passed in must be local: StoredTime
// labels what it reads as local.
void StoreTime(const char* key, DateTime time) { Prefs::SetString(key, std::to_string(time.Ticks())); }

/// Missing: a day ago; unreadable: now.
DateTime SetupDate() {
  try {
    // A day is more than kAnchorAge, so a first run counts as having an old anchor and the first
    // ReminderDelay sets a new one.
    return StoredTime(NotificationManager::SetupDateKey).value_or(Now() - kOneDay);
  } catch (const std::invalid_argument&) {
    return Now();
  }
}

// Drops the fraction of a configured delay: 2.9 becomes 2 days and 0.5 becomes none.
TimeSpan WholeDays(double days) { return TimeSpan::FromDays(std::trunc(days)); }

bool DebugMode() { return AnalyticsPrefs::UserDebugMode(); }

// Every language other than Persian takes the English texts.
bool IsPersian() { return Localization::Language() == Localization::kPersian; }

/// As the title row spells the game, in the game's language.
std::string AppDisplayName() { return IsPersian() ? "لوربین" : "Lurbin"; }

/// The configured reminders, in the game's language where they are still the defaults.
Pelm::Config::NotificationConfig Reminders() {
  const Pelm::Config::NotificationConfig& config = Pelm::Config::NotificationPrefs::CurrentInstance();
  return IsPersian() ? config : config.InEnglish();
}

void Schedule(const std::string& title, const std::string& text, TimeSpan delay, std::string data = {}) {
  Package().Schedule({.title = title,
                      .text = text,
                      .delaySeconds = delay.TotalSeconds(),
                      .smallIcon = NotificationManager::SmallIcon,
                      .largeIcon = NotificationManager::LargeIcon,
                      .data = std::move(data)});
}

/// Whether every brace of the text is doubled or holds the one place of the prize: "{0}", "{0:N0}", "{0,5}".
bool FormatsWithOneValue(std::string_view text) {
  static const Regex kPlace(R"(0(,-?\d+)?(:[^{}]*)?)");
  // Walks the text once, jumping over each pair or place it accepts. In "{0} coins" the brace at 0
  // closes at 2, "0" matches and the walk goes on from 3. "{{0}}" passes as two doubled pairs,
  // while "{1}", "{}", "{0" and a lone "}" are refused.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool doubled = i + 1 < text.size() && text[i + 1] == text[i];
    if (text[i] == '}') {
      if (!doubled) return false;
      ++i;
    } else if (text[i] == '{') {
      if (doubled) {
        ++i;
        continue;
      }
      const std::size_t end = text.find('}', i);
      if (end == std::string_view::npos || !kPlace.Matches(text.substr(i + 1, end - i - 1))) return false;
      i = end;
    }
  }
  return true;
}

/// A random one of the entry's texts with its prize in place, or none when the one drawn cannot be shown. The phone
/// shows the text as it is given, so a Persian one carries Persian digits, as the game's own labels draw them.
std::optional<std::string> ReminderText(const Entry& entry) {
  if (entry.messages.empty()) return std::nullopt;
  const std::string& message = Random::Pick(entry.messages);
  // Only the drawn text is checked, and no second one is drawn. An entry with one bad text among
  // several may therefore be left out of one schedule and be present in the next.
  if (!FormatsWithOneValue(message)) return std::nullopt;
  const std::string text = Format(message, entry.prizeAmount);
  return IsPersian() ? Text::ToPersianDigits(text) : text;
}

/// Anchors the series when the last anchor is old, and gives the entry's delay from now.
TimeSpan ReminderDelay(const Entry& entry) {
  // One reading of the clock serves the age check, the new anchor and the result, so a fresh
  // anchor gives exactly the whole days.
  const DateTime now = Now();
  DateTime setup = SetupDate();
  if (now - setup > kAnchorAge) {
    setup = now;
    StoreTime(NotificationManager::SetupDateKey, now);
  }
  // Time already passed since the anchor is taken off, so setting the schedule again does not push
  // the reminder back. With an anchor 5 hours old, a one-day entry fires in 19 hours; with one 21
  // hours old, the anchor moves to now and the entry fires in 24.
  return WholeDays(entry.delay) - (now - setup);
}

void PushReminder(const Entry& entry, bool rewarded) {
  // Called before the text is drawn and before the debug delay replaces the result, because it may
  // also move the anchor; that happens even for an entry that is then left out.
  TimeSpan delay = ReminderDelay(entry);
  if (rewarded && DebugMode()) delay = TimeSpan::FromSeconds(kDebugDelaySeconds);
  const std::optional<std::string> text = ReminderText(entry);
  if (!text) {
    MyDebug::LogWarning("A reminder of {} days has no message that can be shown; it is left out.", entry.delay);
    return;
  }
  // An entry of less than one whole day ends here, since its delay from the anchor is zero or
  // below.
  if (delay <= TimeSpan()) return;
  // The attached text is what comes back when the reminder is opened and what GiveRewardIfPossible
  // reads its prize from. Without a reward it stays empty.
  Schedule(entry.title, *text, delay, rewarded ? ToJsonText(entry) : "");
}

/// The last reminder whose whole days have passed.
const Entry* ReminderOfDay(const std::vector<Entry>& entries, int days) {
  // Takes the last match in list order, not the one with the longest delay, so the list should run
  // from short to long. With delays 1, 3 and 7 and 4 days passed, the entry of 3 is chosen. The
  // pointer points into the caller's list and lasts only as long as it; null means that no entry
  // is due yet.
  const Entry* chosen = nullptr;
  for (const Entry& entry : entries) {
    if (std::trunc(entry.delay) <= days) chosen = &entry;
  }
  return chosen;
}

}  // namespace

std::vector<Entry> NotificationManager::NotificationData() { return Reminders().notificationsData; }

DateTime NotificationManager::LastRewardTimeForReturn() {
  try {
    return StoredTime(RewardTimeKey).value_or(DateTime::Min());
  } catch (const std::invalid_argument&) {
    // Read as never, or no reminder's prize would be paid again.
    MyDebug::LogWarning("\"{}\" could not be read; counted as never.", RewardTimeKey);
    return DateTime::Min();
  }
}

void NotificationManager::SetLastRewardTimeForReturn(DateTime time) { StoreTime(RewardTimeKey, time); }

bool NotificationManager::IsInitialized() { return *initialized; }

void NotificationManager::OnCreated() {
  // Must exist before the first Subscribe or Unsubscribe, as both use the pointer unchecked.
  _onSetupNotification = &GetNode().Add<GameEventListener>(_wiring.onSetupNotification);
}

void NotificationManager::OnActivated() { Subscribe(); }
void NotificationManager::OnDeactivated() { Unsubscribe(); }
void NotificationManager::OnDestroyed() { Unsubscribe(); }

void NotificationManager::Subscribe() {
  // Removing first keeps a repeated call from registering the handler twice, which would set the
  // schedule twice for each raise.
  Unsubscribe();
  const Delegate<> setup{this, &NotificationManager::SetupNotifications};
  _onSetupNotification->response.Add(setup);
  Pelm::Config::RemoteConfigController::OnDataFill->Add(setup);
  NotificationPreferences::RemindersChanged->Add(setup);
}

void NotificationManager::Unsubscribe() {
  // Built from the same object and method as in Subscribe, so that it stands for the handler added
  // there. This also runs when nothing was added, as on the first activation.
  const Delegate<> setup{this, &NotificationManager::SetupNotifications};
  _onSetupNotification->response.Remove(setup);
  Pelm::Config::RemoteConfigController::OnDataFill->Remove(setup);
  NotificationPreferences::RemindersChanged->Remove(setup);
}

void NotificationManager::OnStarted() { StartRoutine(DeferredInitializePermissions()); }

void NotificationManager::OnAppFocusChanged(bool hasFocus) {
  if (!hasFocus) return;
  // The flag is also the retry switch: while the package has not started, each return of the focus
  // tries to start it again.
  if (*initialized) {
    HandleResumeNotification();
  } else {
    StartRoutine(DeferredInitializePermissions());
  }
}

void NotificationManager::OnAppPaused(bool isPaused) {
  // The schedule is set as the player leaves, so it reflects what changed during the session, such
  // as a claimed daily reward.
  if (isPaused) SetupNotifications();
}

void NotificationManager::OnAppQuitting() {
  if (*initialized) SetupNotifications();
}

Routine NotificationManager::DeferredInitializePermissions() {
  // Checks the focus once a frame and waits one more frame after finding it. Several of these
  // routines may run at once, one from the start and one from a gained focus; the check at the top
  // of InitializePermissions lets only the first start the package.
  for (bool focused = false; !focused;) {
    focused = Lifecycle::HasFocus();
    co_await NextFrame();
  }
  co_await Delay(0.1);
  // Not in a frame that readies the menu at the start.
  co_await NextFrameWithRoom();
  InitializePermissions();
  // Comes after InitializePermissions, which reports an opened reminder from the old anchor.
  // Setting the schedule first could move the anchor to now, and the report would then find no
  // whole day passed and send nothing.
  if (*initialized) SetupNotifications();
}

void NotificationManager::InitializePermissions() {
  if (*initialized) return;
  try {
    Package().Initialize();
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Notification initialization failed: {}", error.what());
    ReportToCrashlytics(fmt::format("Notification initialization failed: {}", error.what()));
    // The flag stays unset, so a later focus can try again. Past this point it is set, and a
    // failure in the steps below does not start the package a second time.
    return;
  }
  *initialized = true;
  try {
    ReportPermissionResult().Forget();
    HandleNotifications();
  } catch (const std::exception& error) {
    MyDebug::LogError("Unexpected error initializing notifications: {}", error.what());
    ReportToCrashlytics(fmt::format("Unexpected error initializing notifications: {}", error.what()));
  }
}

Task<> NotificationManager::ReportPermissionResult() {
  if (!Platform::IsAndroid()) {
    MyDebug::Verbose(
        "Notification permission not reported: no Android permission model off-device, and the status API reports "
        "Denied whenever it cannot reach the platform.");
    co_return;
  }
  auto* phone = FindService<Platform::IPhoneNotifications>();
  if (!phone) co_return;
  // Measured in real time, as the waits below are. At half a second a poll, the limit of 120
  // seconds allows about 240 polls.
  const double deadline = Time::RealtimeSinceStartup() + PermissionResultTimeoutSeconds;
  while (phone->PermissionStatus() == Platform::NotificationPermission::NotRequested) {
    if (Time::RealtimeSinceStartup() >= deadline) {
      MyDebug::Verbose("Notification permission still unanswered; leaving it for a later session.");
      co_return;
    }
    co_await DelayRealtime(PermissionResultPollSeconds);
  }
  // Reached only with an answer: Allowed reports true and any other answer false. Running out of
  // time reports neither.
  UaMilestones::ReportNotificationPermission(phone->PermissionStatus() == Platform::NotificationPermission::Allowed);
}

void NotificationManager::HandleNotifications() {
  std::string data = Package().LaunchData();
  if (kInEditor && DebugMode()) {
    MyDebug::Info("NotificationManager: injecting test notification payload in editor debug mode.");
    data = ToJsonText(Entry{.title = "Test",
                            .messages = {"Test Reward"},
                            .delay = 0,
                            .notificationPrize = NotificationPrize::Coin,
                            .prizeAmount = 100});
  }
  // Without attached data there is neither a prize nor an analytics report.
  if (data.empty()) return;
  HandleUnlockAndRewards(data);
}

// A reminder opened while the game was still in memory promises its prize as much as one that starts the game; the
// day's limit keeps the two from paying twice.
void NotificationManager::HandleResumeNotification() {
  try {
    // Runs at each gained focus once the package has started, so empty data is the ordinary case.
    // The catch keeps a failure from leaving the focus callback.
    const std::string data = Package().TakeResumeData();
    if (!data.empty()) HandleUnlockAndRewards(data);
  } catch (const std::exception& error) {
    MyDebug::LogError("The notification that brought the game back failed: {}", error.what());
    ReportToCrashlytics(fmt::format("The notification that brought the game back failed: {}", error.what()));
  }
}

void NotificationManager::HandleUnlockAndRewards(const std::string& notifData) {
  // The prize goes first and the report has its own catch, so a failing report cannot cost the
  // player the prize. The report is sent even when the day's limit held the prize back.
  GiveRewardIfPossible(notifData);
  try {
    SendToAnalytics();
  } catch (const std::exception& error) {
    MyDebug::LogError("The report of an opening notification failed: {}", error.what());
    ReportToCrashlytics(fmt::format("The report of an opening notification failed: {}", error.what()));
  }
}

void NotificationManager::GiveRewardIfPossible(const std::string& dataJson) {
  Entry entry;
  try {
    const std::optional<Entry> parsed = FromJsonText<std::optional<Entry>>(dataJson, {.light = true});
    // Leaves before the day's limit is touched, so data without a prize does not use up the day.
    if (!parsed || parsed->notificationPrize == NotificationPrize::None) return;
    entry = *parsed;
  } catch (const std::exception& error) {
    MyDebug::LogError("{}", error.what());
    ReportToCrashlytics(error.what());
  }
  const DateTime now = Now();
  // A rolling 24 hours, not a calendar day: after a prize at 22:00, one opened at 09:00 the next
  // morning pays nothing.
  if (!(kInEditor && DebugMode()) && now - LastRewardTimeForReturn() < kOneDay) return;
  SetLastRewardTimeForReturn(now);
  // Set before the event is raised, so that whoever answers the event finds this prize in the
  // variable.
  _wiring.onNotificationPrizeReceivedVariable.SetValue(entry);
  _wiring.onNotificationPrizeReceivedEvent.Raise();
}

void NotificationManager::SendToAnalytics() {
  const std::vector<Entry> entries = NotificationData();
  const DateTime setup = SetupDate();
  const DateTime now = Now();
  // Whole days since the anchor, the same base the delays were scheduled from. Under one day no
  // reminder can have been due, so nothing is sent.
  const int days = (now - setup).Days();
  if (days < 1 || entries.empty()) return;
  const Entry* entry = ReminderOfDay(entries, days);
  if (!entry) return;
  // How long after its due time the reminder was opened. With an anchor 4 days and 5 hours old and
  // the entry of day 3, this is 1 day and 5 hours, which the "hours" field below sends as 29.
  const TimeSpan late = now - (setup + WholeDays(entry->delay));
  const std::string prize = std::string(EnumName(entry->notificationPrize));
  sendAnalyticsDesignGameEvent->Raise({.steps = {"Notification", fmt::format("Day {}", entry->delay),
                                                 fmt::format("Prize{} x {}", prize, entry->prizeAmount),
                                                 fmt::format("Open after {} hours", late.Hours())}});
  CustomFields fields;
  fields.Set("day", entry->delay);
  fields.Set("prize", prize);
  fields.Set("amount", entry->prizeAmount);
  fields.Set("hours", static_cast<std::int64_t>(std::floor(late.TotalHours())));
  sendAnalyticsDesignGameEvent->Raise({.costumFIelds = fields, .steps = OpenedSteps});
}

void NotificationManager::SetupNotifications() {
  if (!*initialized) return;
  // Cancelling comes before the preference is read, so turning reminders off also clears what was
  // already scheduled, and setting the schedule again leaves no duplicates.
  Package().CancelAll();
  if (!NotificationPreferences::RemindersEnabled()) return;
  // Read once: the English reminders are made from the config at each read.
  const Pelm::Config::NotificationConfig reminders = Reminders();
  // Goes before the daily reward, because it may move the anchor that the daily reward's fire time
  // counts from.
  SetReminderNotification(reminders.notificationsData);
  SetDailyRewardNotification();
  SetWeeklyLeaderboardFinishNotification(reminders.weeklyLeaderboard);
}

void NotificationManager::SetReminderNotification(const std::vector<Entry>& entries) {
  for (const Entry& entry : entries) {
    // Only coin entries carry data that can pay a prize later; every other kind goes out as plain
    // text.
    entry.notificationPrize == NotificationPrize::Coin ? PushRewardedNotification(entry) : PushFreeRuby(entry);
  }
}

void NotificationManager::PushRewardedNotification(const Entry& entry) { PushReminder(entry, true); }
void NotificationManager::PushFreeRuby(const Entry& entry) { PushReminder(entry, false); }

void NotificationManager::SetDailyRewardNotification() {
  _wiring.dailyRewardReference.SetAsideIfUnreadable();
  const Meta::Shop::DailyRewardVariableModel& reward = _wiring.dailyRewardReference.Value();
  const int next = reward.currentStreak + 1;
  if (next <= 0) return;
  // Counts from the anchor, not from the claim: an anchor of Monday 10:00 gives Tuesday 11:00.
  const DateTime fireTime = SetupDate() + kDailyReadyAfter;
  // The record keeps its claim in UTC; the schedule counts in local time.
  const DateTime claimed = DateTime::FromTicks(reward.lastClaimedTimestamp, TimeKind::Utc).ToLocal();
  // Leaves the reminder out when the reward would not be ready by then. For a fire time of Tuesday
  // 11:00, a claim on Monday at 10:30 is ready in time, while one at 12:00 is not.
  if (claimed + kOneDay > fireTime) return;
  const std::string text = Format(
      IsPersian() ? "جایزه روزانه ات آماده شده! تا دیر نشده بیا بگیرش!" : "Your daily reward is ready to claim!", next);
  const TimeSpan delay = fireTime - Now();
  if (delay <= TimeSpan()) return;
  Schedule(AppDisplayName(), text, delay);
}

void NotificationManager::SetWeeklyLeaderboardFinishNotification(const Entry& line) {
  if (!Pelm::Config::LeaderboardConfigPrefs::CurrentInstance().weeklySettings.isEnabled) return;
  const NotificationHooks::WeeklyLeaderboardReads& weekly = *NotificationHooks::weeklyLeaderboardPrefs;
  TimeSpan delay = TimeSpan::FromSeconds(kDebugDelaySeconds);
  if (!DebugMode()) {
    // IsConnected has to come first, since calling an empty std::function throws. Debug mode skips
    // this whole block and so needs no weekly board at all.
    if (!weekly.IsConnected() || !weekly.IsCachedWeeklyPlayerValid()) return;
    const int rank = weekly.GetValidCurrentWeeklyPlayerRank();
    // Only players ranked 1 to 30 are reminded.
    if (rank < 1 || rank > 30) return;
    const DateTime reset = DateTime::FromUnixSeconds(weekly.GetComingResetTime());
    // Both sides are in UTC. With the reset 9 hours away the delay is 3 hours; with it 5 hours
    // away the delay is negative and nothing is scheduled.
    delay = reset - kWeeklyAhead - DateTime::UtcNow();
    if (delay <= TimeSpan()) return;
  }
  // An empty list and an empty drawn text end the same way below. Unlike the comeback reminders,
  // this text is not formatted, so braces in it would be shown as they are.
  const std::string text = line.messages.empty() ? "" : Random::Pick(line.messages);
  if (text.empty()) {
    MyDebug::Verbose(
        "[WeeklyLeaderboardNotification] Weekly leaderboard notification message is null or empty, skipping "
        "notification");
    return;
  }
  Schedule(AppDisplayName(), text, delay);
}

// Clears what is pending but leaves the preference alone, so the next SetupNotifications with
// reminders on fills the schedule again.
void NotificationManager::DisableNotifications() { Package().CancelAll(); }

void NotificationManager::PushTestRewardedNotification() {
  const Entry test{.title = "جایزه تست",
                   .messages = {"تست جایزه"},
                   .delay = 0,
                   .notificationPrize = NotificationPrize::Coin,
                   .prizeAmount = 10};
  // Skips the anchor and the text check, and carries its data like a real coin reminder, so
  // opening it takes the usual prize path with the usual daily limit.
  Schedule(test.title, test.messages.front(), TimeSpan::FromSeconds(kTestDelaySeconds), ToJsonText(test));
}

}  // namespace Brackenhold::Notifications
