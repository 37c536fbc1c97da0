// One ad's requests at the network that the game asks ad by ad: a request out, or a retry that waits after a
// failure, and the guard that keeps the network's late answers from reaching an adapter that is gone.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/date_time.h"
#include "engine/core/delegate.h"
#include "engine/core/object.h"
#include "engine/scene/routine.h"

namespace Brackenhold::Ads {

class AdManager;

/// The nominal waits double from 1 s up to 64 s, each jittered by a fifth either way, and the retries end 12 hours
/// after the last success.
class TapsellLoadCycle {
 public:
  static constexpr double RetryInitialSeconds = 1;
  static constexpr double RetryMaxSeconds = 64;
  static constexpr double RetryJitterRatio = 0.2;
  static constexpr double MaxRetryHours = 12;
  static constexpr double RetryMinSeconds = 0.1;

  /// A request is out.
  bool loading = false;

  /// A start counts as a success.
  void Begin();
  void Succeed();
  /// Stops a retry that waits and starts the waits over from the shortest.
  void ResetRetry();
  /// The next wait, or none once 12 hours have passed since the last success (or, before any, since now). Doubles
  /// the nominal wait.
  std::optional<double> TakeRetryWait();
  /// Calls `retry` after `seconds` on the ad manager, in place of a retry that waits.
  void RetryAfter(AdManager& manager, double seconds, Callback retry);

 private:
  static Routine CallAfter(double seconds, Callback retry);

  double _retryDelay = RetryInitialSeconds;
  RoutineHandle _retry;
  DateTime _lastSuccess;
};

/// A network callback that reaches `target` only while it exists.
template <class... Args, class Target, class Body>
std::function<void(Args...)> Guarded(Handle<Target> target, Body body) {
  return [target, body](Args... args) {
    if (Target* live = target.Get()) body(*live, args...);
  };
}

}  // namespace Brackenhold::Ads
