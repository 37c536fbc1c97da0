#include "engine/core/time.h"

#include <algorithm>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr double kLongestScaledFrame = 1.0 / 3;

struct TimeState {
  std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
  double startedAt = clock->MonotonicSeconds();
  double delta = 0;
  double unscaledDelta = 0;
  double elapsed = 0;
  double unscaledElapsed = 0;
  float scale = 1;
  std::int64_t frameCount = 0;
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

void Time::BeginFrame() {
  const double now = RealtimeSinceStartup();
  state->unscaledDelta = now - state->unscaledElapsed;
  state->unscaledElapsed = now;
  state->delta = std::min(state->unscaledDelta, kLongestScaledFrame) * state->scale;
  state->elapsed += state->delta;
  ++state->frameCount;
}

}  // namespace Brackenhold::inline Engine
