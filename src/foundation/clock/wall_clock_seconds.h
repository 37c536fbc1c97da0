// The wall clock's whole seconds, at which whatever shows or watches the date and time looks again: a countdown's
// text, a day that turns, a time that comes. A look at each whole second instead of in every frame lets a still
// screen's loop wait; the looks at one time fall in the same frame, and a clock that the player moves is seen within
// a second.
#pragma once

#include <cstdint>

#include "engine/core/delegate.h"
#include "engine/scene/routine.h"

namespace Brackenhold::inline Foundation {

/// Real seconds until just after the wall clock's next whole second.
double SecondsUntilTheNextWallClockSecond();
/// Real seconds until just after the whole seconds left before `endTicks` (UTC) next change: a countdown's text
/// changes then. Once the end has passed, until the wall clock's next whole second.
double SecondsUntilTheCountdownTurns(std::int64_t endTicks);

/// Calls `look` in the next frame and then just after each whole second of the wall clock, for as long as the
/// routine runs: started by a component, until it is deactivated.
Routine AtEveryWallClockSecond(Callback look);

}  // namespace Brackenhold::inline Foundation
