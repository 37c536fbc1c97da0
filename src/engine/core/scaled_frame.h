// How far the scaled clock moves in one frame at most: after a stall (a window dragged, a debugger) the game's
// motions go on from where they were instead of jumping to their end. A wait on the scaled clock therefore lets the
// loop sleep no longer than this at a time, or its end would come one short step after each long sleep.
#pragma once

namespace Brackenhold::inline Engine {

inline constexpr double kLongestScaledFrame = 1.0 / 3;

}  // namespace Brackenhold::inline Engine
