#include "engine/core/time.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

/// A wall clock that moves apart from the passing time by more than this was set.
constexpr double kWallClockSetSeconds = 0.5;
constexpr double kUtcTicksPerSecond = 1e7;
/// How far a stall moves the scaled clock at most.
constexpr double kLongestStall = 1.0 / 3;

struct TimeState {
  std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
  double startedAt = clock->MonotonicSeconds();
  double delta = 0;
  double unscaledDelta = 0;
  double elapsed = 0;
  double unscaledElapsed = 0;
  float scale = 1;
  std::int64_t frameCount = 0;
  /// How far the wall clock stands ahead of the monotonic one, at the last frame's start.
  std::optional<double> wallClockLead;
  bool wallClockSet = false;
};

PerRun<TimeState> state;

}  // namespace

float Time::Delta() { return static_cast<float>(state->delta); }
float Time::UnscaledDelta() { return static_cast<float>(state->unscaledDelta); }
double Time::Elapsed() { return state->elapsed; }
double Time::UnscaledElapsed() { return state->unscaledElapsed; }
float Time::Scale() { return state->scale; }
void Time::SetScale(float scale) { state->scale = std::max(scale, 0.0f); }
std::int64_t Time::FrameCount() { return state->frameCount; }
double Time::RealtimeSinceStartup() { return MonotonicSeconds() - state->startedAt; }
double Time::SecondsIntoFrame() { return RealtimeSinceStartup() - state->unscaledElapsed; }
double Time::MonotonicSeconds() { return state->clock->MonotonicSeconds(); }
std::int64_t Time::UtcTicks() { return state->clock->UtcTicks(); }
std::string Time::ZoneId() { return state->clock->ZoneId(); }

void Time::UseClock(std::shared_ptr<IClock> clock) { *state = {.clock = std::move(clock)}; }

void Time::BeginFrame(double chosenSleep) {
  const double now = RealtimeSinceStartup();
  state->unscaledDelta = now - state->unscaledElapsed;
  state->unscaledElapsed = now;
  state->delta = std::min(state->unscaledDelta, chosenSleep + kLongestStall) * state->scale;
  state->elapsed += state->delta;
  ++state->frameCount;
  const double lead = static_cast<double>(UtcTicks()) / kUtcTicksPerSecond - MonotonicSeconds();
  const std::optional<double> before = std::exchange(state->wallClockLead, lead);
  state->wallClockSet = before && std::abs(lead - *before) > kWallClockSetSeconds;
}

bool Time::WallClockWasSet() { return state->wallClockSet; }

}  // namespace Brackenhold::inline Engine
