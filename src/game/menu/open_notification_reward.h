// The prize of the local reminder that opened the game, on its way to the menu's reward hub.
#pragma once

#include "backend/data/config/notification_config.h"
#include "foundation/events/game_event.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::Game {

/// The reminder that opened the game, when it carries a prize. The hub empties it once the prize is on screen, so
/// each prize shows once; while another scene is active it waits here for the menu.
using OpenNotificationRewardVariable = VariableGeneric<Pelm::Config::NotificationData>;
inline PerRun<OpenNotificationRewardVariable> openNotificationRewardVariable;
/// Raised right after the variable was written.
inline PerRun<GameEvent> openNotificationRewardGameEvent;
/// Asks the notifications to set the reminders up again, as after a claim of the day's reward, which moves the
/// reminder of the next one.
inline PerRun<GameEvent> setupNotificationsGameEvent;

}  // namespace Brackenhold::Game
