// What the daily reward's screens and its hub say to one another.
#pragma once

#include "foundation/events/game_event.h"
#include "foundation/events/game_event_listener.h"
#include "meta/shop/rewards/daily_reward_variable.h"

namespace Brackenhold::Meta::Shop {

/// The state changed: a claim, or the reward became ready or stopped being ready. The payload is the variable.
using DailyRewardGameEvent = GameEventGeneric<DailyRewardVariable*>;
using DailyRewardGameEventListener = GameEventListenerOf<DailyRewardVariable*>;
inline PerRun<DailyRewardGameEvent> dailyRewardGameEvent;

/// The player claims the day on the daily reward's panel, with the streak that the panel saw. The hub claims and
/// grants it; the panel slides its row on.
inline PerRun<GameEventInt> dailyRewardClaimed;

}  // namespace Brackenhold::Meta::Shop
