// The second kind of event bus, beside the event assets: a plain list of listeners that needs no wiring.
#pragma once

#include <utility>

#include "engine/core/event.h"

namespace Brackenhold::Ui {

/// Calls the listener added last first. One added during a dispatch waits for the next; one removed during it is
/// skipped. A listener ends with its owner. An exception ends the dispatch and reaches the dispatcher.
template <class... Args>
class Signal {
 public:
  /// Does nothing when an equal listener is there.
  void AddListener(Delegate<Args...> listener) {
    if (!_listeners.Contains(listener)) _listeners.Add(std::move(listener));
  }

  void RemoveListener(const Delegate<Args...>& listener) { _listeners.Remove(listener); }

  void Dispatch(const Args&... data) const {
    const auto listeners = _listeners.Snapshot();
    if (!listeners) return;
    for (auto listener = listeners->rbegin(); listener != listeners->rend(); ++listener) {
      if (!(*listener)->removed) (*listener)->delegate(data...);
    }
  }

 private:
  DelegateList<Args...> _listeners;
};

}  // namespace Brackenhold::Ui
