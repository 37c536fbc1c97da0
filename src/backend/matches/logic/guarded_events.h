// Raising an event whose handlers must not stop one another or the raiser.
#pragma once

#include <exception>
#include <functional>

#include "engine/core/event.h"

namespace Brackenhold::Pelm::Matches::Logic {

using ErrorHandler = std::function<void(const std::exception_ptr&)>;

/// Calls each handler in subscription order; what one throws goes to `onError`, and the rest still run.
template <class... Args>
void RaiseGuarded(const Event<Args...>& event, const ErrorHandler& onError, const Args&... args) {
  const auto subscriptions = event.Snapshot();
  if (!subscriptions) return;
  for (const auto& subscription : *subscriptions) {
    if (subscription->removed) continue;
    try {
      subscription->delegate(args...);
    } catch (...) {
      if (onError) onError(std::current_exception());
    }
  }
}

}  // namespace Brackenhold::Pelm::Matches::Logic
