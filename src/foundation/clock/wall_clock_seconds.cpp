#include "foundation/clock/wall_clock_seconds.h"

#include "engine/core/clock.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"

namespace Brackenhold::inline Foundation {
namespace {

/// A look that came a hair early would still read the second before, and show it for a second more.
constexpr double kPastTheSecond = 0.001;

double JustAfter(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond + kPastTheSecond; }

Routine LookAtEachSecond(Countdown::Look look) {
  co_await NextFrame();
  while (const std::optional<std::int64_t> end = look()) co_await DelayRealtime(SecondsUntilTheCountdownTurns(*end));
}

}  // namespace

double SecondsUntilTheNextWallClockSecond() { return JustAfter(kTicksPerSecond - Time::UtcTicks() % kTicksPerSecond); }

double SecondsUntilTheCountdownTurns(std::int64_t endTicks) {
  const std::int64_t left = endTicks - Time::UtcTicks();
  if (left <= 0) return SecondsUntilTheNextWallClockSecond();
  // The whole seconds left drop once the part of a second left over has run out.
  return JustAfter(left % kTicksPerSecond);
}

Routine AtEveryWallClockSecond(Callback look) {
  // First in the next frame, as a tick would: what the component's neighbours set up when they start is there then.
  co_await NextFrame();
  while (true) {
    look();
    co_await DelayRealtime(SecondsUntilTheNextWallClockSecond());
  }
}

void Countdown::Start(Component& owner, Look look) {
  Stop();
  if (owner.GetNode().IsActiveInHierarchy()) _looks = owner.StartRoutine(LookAtEachSecond(std::move(look)));
}

void Countdown::Stop() {
  Component::StopRoutine(_looks);
  _looks = {};
}

}  // namespace Brackenhold::inline Foundation
