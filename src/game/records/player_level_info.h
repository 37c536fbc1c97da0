// How far the player has come in the current language.
#pragma once

#include "engine/core/json.h"
#include "foundation/variables/variable.h"

namespace Brackenhold::Game {

/// The defaults are a new player's.
struct PlayerLevelInfo {
  /// The next level to play.
  int CurrentJourneyLevel = 1;
  int CurrentMarathonStreak = 0;
  /// Rounds finished, won or lost.
  int CurrentMarathonPlayed = 0;
  int BestMarathonStreak = 0;

  bool operator==(const PlayerLevelInfo&) const = default;

  LURBIN_JSON(CurrentJourneyLevel, CurrentMarathonStreak, CurrentMarathonPlayed, BestMarathonStreak)
};

using PlayerLevelInfoVariable = VariableGeneric<PlayerLevelInfo>;
using PlayerLevelInfoGameEvent = GameEventGeneric<PlayerLevelInfo>;

/// The level manager fills it and stores it.
inline PerRun<PlayerLevelInfoVariable> playerLevelInfoVariable;
/// Follows every save of the progress. A mere reload, as on a change of language, only sets the variable.
inline PerRun<PlayerLevelInfoGameEvent> playerLevelInfoGameEvent;

}  // namespace Brackenhold::Game
