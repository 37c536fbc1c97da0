// The prize of the local reminder that opened the game, on its way to the menu's reward hub.
#pragma once

#include "backend/data/config/notification_config.h"
#include "foundation/events/game_event.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Game {

/// The reminder that opened the game, when it carries a prize. The hub empties it once the prize is claimed, so each
/// prize is paid once; while another scene is active it waits here for the menu. It is stored: the reminder that
/// promised it is gone from the tray once opened, so a game killed before the claim offers it again at its next start.
using OpenNotificationRewardVariable = Saved<Pelm::Config::NotificationData, "OpenNotificationReward">;
inline PerRun<OpenNotificationRewardVariable> openNotificationRewardVariable;
/// Raised right after the variable was written.
inline PerRun<GameEvent> openNotificationRewardGameEvent;
/// Asks the notifications to set the reminders up again, as after a claim of the day's reward, which moves the
/// reminder of the next one.
inline PerRun<GameEvent> setupNotificationsGameEvent;

}  // namespace Brackenhold::Game
