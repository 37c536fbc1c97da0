// The one pending retry of the start-up, in seconds of a monotonic clock.
#pragma once

#include <algorithm>
#include <optional>

namespace Brackenhold::Pelm::Core {

struct RetrySchedule {
  bool InCooldown(double now) const { return DueAt && now < *DueAt; }

  /// The seconds until the retry; none when a later one is pending, which an earlier one never replaces.
  std::optional<double> Schedule(double now, double delaySeconds) {
    const double candidate = now + std::max(delaySeconds, 0.0);
    if (InCooldown(candidate)) return std::nullopt;
    DueAt = candidate;
    return candidate - now;
  }

  void Clear() { DueAt.reset(); }

  std::optional<double> DueAt;
};

}  // namespace Brackenhold::Pelm::Core
