// The wall clock's whole seconds, at which whatever shows or watches the date and time looks again: a countdown's
// text, a day that turns, a time that comes. A look at each whole second instead of in every frame lets a still
// screen's loop wait; the looks at one time fall in the same frame, and a clock that the player moves is seen within
// a second.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"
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

/// The text of a countdown that a component shows, written again as its whole seconds turn rather than in every
/// frame: first in the next frame, as a tick would, then just after each whole second of the time left.
class Countdown {
 public:
  /// Writes the text and answers the end that it counts to (UTC ticks; one passed, or 0, waits for the wall clock's
  /// next second), or none once nothing is left to count, which ends the looks.
  using Look = std::function<std::optional<std::int64_t>()>;

  /// Begins the looks anew, for as long as `owner`'s node stays active: a node that is not active yet begins none,
  /// and the component starts them again when it is.
  void Start(Component& owner, Look look);
  void Stop();
  bool IsRunning() const { return static_cast<bool>(_looks); }

 private:
  RoutineHandle _looks;
};

}  // namespace Brackenhold::inline Foundation
