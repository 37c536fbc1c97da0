// Event assets: the bus between components that hold no references to one another.
//
//   inline PerRun<GameEventInt> scoreChanged;               declared by the area that owns the payload
//   scoreChanged->Raise(12);
//   Listen(this, *scoreChanged, &Board::OnScoreChanged);    see game_event_listener.h
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/delegate.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"

namespace Brackenhold::inline Foundation {

template <class... Args>
class GameEventListenerOf;

/// A raise notifies the listener components and then the plain callbacks, each from the last registered to the first.
/// An exception ends the raise and reaches the raiser.
template <class... Args>
class GameEventOf {
 public:
  using Listener = GameEventListenerOf<Args...>;
  using Action = Delegate<Args...>;

  void Raise(const Args&... args) const {
    Notify(_listeners, args...);
    Notify(_actions, args...);
  }

  /// Registering twice means hearing twice; unregistering undoes the earliest registration.
  void RegisterListener(Action action) { _actions.Add(std::move(action)); }
  void UnregisterListener(const Action& action) { _actions.Remove(action); }
  void RegisterListener(Listener& listener) { _listeners.Add({&listener, &Listener::OnEventRaise}); }
  void UnregisterListener(Listener& listener) { _listeners.Remove({&listener, &Listener::OnEventRaise}); }

 private:
  /// An event with one payload walks the list as it stood. The others walk it live, by index, so a removal below the
  /// walk's position notifies an entry twice, and a position past the end throws `std::out_of_range`.
  static void Notify(const DelegateList<Args...>& list, const Args&... args) {
    auto entries = list.Snapshot();
    for (std::size_t i = entries ? entries->size() : 0; i-- > 0;) {
      if constexpr (sizeof...(Args) != 1) entries = list.Snapshot();
      entries->at(i)->delegate(args...);
    }
  }

  DelegateList<Args...> _listeners;
  DelegateList<Args...> _actions;
};

using GameEvent = GameEventOf<>;
template <class T>
using GameEventGeneric = GameEventOf<T>;
template <class T0, class T1>
using GameEventTwoVariableGeneric = GameEventOf<T0, T1>;
template <class T0, class T1, class T2>
using GameEventThreeVariableGeneric = GameEventOf<T0, T1, T2>;

using GameEventBool = GameEventGeneric<bool>;
using GameEventChar = GameEventGeneric<char16_t>;
using GameEventInt = GameEventGeneric<int>;
using GaveEventLong = GameEventGeneric<std::int64_t>;
using GameEventString = GameEventGeneric<std::string>;
using GameEventStringInt = GameEventTwoVariableGeneric<std::string, int>;

}  // namespace Brackenhold::inline Foundation
