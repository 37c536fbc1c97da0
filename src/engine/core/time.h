// The time of the running frame and of the world outside. All values are seconds unless they say ticks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/clock.h"

namespace Brackenhold::inline Engine {
namespace Time {

/// The last frame's length times `Scale`. The sleep that the loop chose before the frame counts in full; beyond it, a
/// stall (a window dragged, a debugger) counts as a third of a second at most, so that motions go on from where they
/// were instead of jumping to their end.
float Delta();
float UnscaledDelta();

/// The sums of the two deltas: they stand still during a frame.
double Elapsed();
double UnscaledElapsed();

float Scale();
void SetScale(float scale);
std::int64_t FrameCount();

double RealtimeSinceStartup();
/// Real seconds since this frame began: what its work so far has taken. Nothing on a clock that stands still.
double SecondsIntoFrame();
double MonotonicSeconds();
/// Ticks of 100 ns since 0001-01-01.
std::int64_t UtcTicks();
std::string ZoneId();
/// Whether the wall clock was set, apart from the passing time, since the frame before.
bool WallClockWasSet();

/// For the runtime. Until a clock is given, time is the machine's.
void UseClock(std::shared_ptr<IClock> clock);
/// `chosenSleep` is how long the loop meant to wait before this frame, 0 when it meant to wait only for input.
void BeginFrame(double chosenSleep);

}  // namespace Time
}  // namespace Brackenhold::inline Engine
