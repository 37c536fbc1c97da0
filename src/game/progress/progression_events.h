// What the player's progression tells the game as XP comes in.
#pragma once

#include "foundation/events/game_event.h"

namespace Brackenhold::Game {

/// One gain of XP taken into the progression.
struct ProgressionXpAppliedData {
  int xpGained = 0;
  bool hadLevelUp = false;
};

using ProgressionXpAppliedGameEvent = GameEventGeneric<ProgressionXpAppliedData>;

/// Raised once per gain taken in.
inline PerRun<ProgressionXpAppliedGameEvent> progressionXpAppliedGameEvent;

}  // namespace Brackenhold::Game
