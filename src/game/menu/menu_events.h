// What the main menu announces when it opens, and what it can be asked.
#pragma once

#include "foundation/events/game_event.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Game {

/// Asks the menu to start the `GameMode` of this name, as a tap on its button would.
inline PerRun<GameEventString> onGameModeCalled;
/// Asks the tutorial to play the scenario of this name, if it is due.
inline PerRun<GameEventString> tryPlayTutorial;
inline PerRun<GameEvent> shopQueryGameEvent;
inline PerRun<GameEvent> requestToShowSpecialOffer;
/// Set when a daily-challenge round is left for the menu, which then opens the calendar.
inline PerRun<Saved<bool, "BH_Menu_OpenDailyChallengeCalendar">> openDailyChallengeCalendarOnMenuVariable;

}  // namespace Brackenhold::Game
