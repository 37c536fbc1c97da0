// What the rest of the game tells the statistics.
#pragma once

#include "foundation/events/game_event.h"
#include "game/statistics/economy_profiles.h"
#include "game/statistics/game_record.h"

namespace Brackenhold::Game {

using OfferStateChangedGameEvent = GameEventGeneric<OfferStateEventData>;
using GameEventGameRecord = GameEventGeneric<GameRecord>;

/// A game ended. The statistics fill in its times.
inline PerRun<GameEventGameRecord> onSubmitNewRecord;
/// The game recorded last goes on after all.
inline PerRun<GameEvent> onRemoveLastRecord;
inline PerRun<OfferStateChangedGameEvent> offerStateChangedGameEvent;
/// Carries the rank that a weekly reward was granted for.
inline PerRun<GameEventInt> onPlayerGrantWeeklyLeaderboardTopRank;

}  // namespace Brackenhold::Game
