// The texts and prizes of the local reminders.
#pragma once

#include <string>
#include <vector>

#include "backend/data/config/config_cache.h"
#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

enum class NotificationPrize { None, Coin };
LURBIN_ENUM_NAMES(NotificationPrize, None, Coin);

struct NotificationData {
  std::string title;
  /// One is picked at random; "{0}" stands for the prize.
  std::vector<std::string> messages;
  /// Days after the reminders were last set up.
  double delay = 0;
  NotificationPrize notificationPrize = NotificationPrize::None;
  int prizeAmount = 0;

  bool operator==(const NotificationData&) const = default;

  LURBIN_JSON(title, messages, delay, notificationPrize, prizeAmount)
};

struct NotificationConfig {
  /// The defaults are Persian, as the served reminders are one language's.
  NotificationConfig();

  /// As a player of the English game reads it: each entry that is still a default takes the default's English texts,
  /// of the same meaning and prize. Texts that were served stay as they came.
  NotificationConfig InEnglish() const;

  NotificationData weeklyLeaderboard;
  /// The comeback reminders, by ascending delay.
  std::vector<NotificationData> notificationsData;

  LURBIN_JSON(weeklyLeaderboard, notificationsData)
};

inline constexpr ConfigKey NotificationRemoteConfigKey{
    .name = "notification", .label = "NotificationConfig", .fill = kReplaceJson};
using NotificationPrefs = ConfigCache<NotificationConfig, NotificationRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
