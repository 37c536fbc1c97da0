// Every notification that the device schedules itself: the comeback reminders of remote configuration, some with a
// coin prize, the reminder that the day's reward is ready and the one that the weekly board is about to close. It
// starts the phone's notification package once the game has the focus, which asks for the permission, pays the prize
// of the reminder that started the game or brought it back at most once a day, and sets the schedule again whenever
// it may have changed.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/notification_config.h"
#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "foundation/events/game_event_listener.h"
#include "game/menu/open_notification_reward.h"
#include "meta/shop/rewards/daily_reward_variable.h"

namespace Brackenhold::Notifications {

class NotificationManager final : public Component {
 public:
  static constexpr const char* LargeIcon = "icon_0";
  static constexpr const char* SmallIcon = "icon_1";
  static constexpr double PermissionResultTimeoutSeconds = 120;
  static constexpr double PermissionResultPollSeconds = 0.5;
  static inline const std::vector<std::string> OpenedSteps{"Notification", "Opened"};
  static constexpr const char* SetupDateKey = "LastNotificationSetupDate";
  static constexpr const char* RewardTimeKey = "LastRewardTimeForReturn";

  struct Wiring {
    /// Each raise sets the schedule again.
    GameEvent& onSetupNotification;
    /// Where the prize of the reminder that started the game goes, for the reward hub.
    Game::OpenNotificationRewardVariable& onNotificationPrizeReceivedVariable;
    GameEvent& onNotificationPrizeReceivedEvent;
    Meta::Shop::DailyRewardVariable& dailyRewardReference;
  };

  explicit NotificationManager(const Wiring& wiring) : _wiring(wiring) {}

  /// Cancels the schedule and, with reminders on, sets it again. Nothing before the package has started.
  void SetupNotifications();
  /// The prize and the report of a reminder's attached data, as when it started the game.
  void HandleUnlockAndRewards(const std::string& notifData);
  static void DisableNotifications();
  void PushTestRewardedNotification();

  /// The configured reminders.
  static std::vector<Pelm::Config::NotificationData> NotificationData();
  /// When a reminder's prize was last published, local time; the start of time when never or unreadable.
  static DateTime LastRewardTimeForReturn();
  static void SetLastRewardTimeForReturn(DateTime time);
  static bool IsInitialized();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnStarted() override;
  void OnAppFocusChanged(bool hasFocus) override;
  void OnAppPaused(bool isPaused) override;
  void OnAppQuitting() override;

  void Subscribe();
  void Unsubscribe();

  Routine DeferredInitializePermissions();
  void InitializePermissions();
  /// A task, so that a persistent root made again for another language does not end it.
  static Task<> ReportPermissionResult();
  void HandleNotifications();
  void HandleResumeNotification();
  void GiveRewardIfPossible(const std::string& dataJson);
  static void SendToAnalytics();

  static void SetReminderNotification(const std::vector<Pelm::Config::NotificationData>& entries);
  static void PushRewardedNotification(const Pelm::Config::NotificationData& entry);
  static void PushFreeRuby(const Pelm::Config::NotificationData& entry);
  void SetDailyRewardNotification();
  static void SetWeeklyLeaderboardFinishNotification(const Pelm::Config::NotificationData& line);

  Wiring _wiring;
  GameEventListener* _onSetupNotification = nullptr;
};

}  // namespace Brackenhold::Notifications
