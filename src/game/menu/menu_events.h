// What the main menu announces when it opens, and what it can be asked.
#pragma once

#include "foundation/events/game_event.h"

namespace Brackenhold::Game {

/// Asks the menu to start the `GameMode` of this name, as a tap on its button would.
inline PerRun<GameEventString> onGameModeCalled;
/// Asks the tutorial to play the scenario of this name, if it is due.
inline PerRun<GameEventString> tryPlayTutorial;
inline PerRun<GameEvent> shopQueryGameEvent;
inline PerRun<GameEvent> requestToShowSpecialOffer;

}  // namespace Brackenhold::Game
