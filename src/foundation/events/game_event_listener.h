// The components that hear event assets while they are active.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::inline Foundation {

/// Passes each raise of `gameEvent` on to `response`. It is registered exactly while it is active.
template <class... Args>
class GameEventListenerOf final : public Component {
 public:
  explicit GameEventListenerOf(GameEventOf<Args...>& event) : gameEvent(event) {}

  void OnEventRaise(const Args&... args) { response.Raise(args...); }

  GameEventOf<Args...>& gameEvent;
  Event<Args...> response;

 private:
  void OnActivated() override { gameEvent.RegisterListener(*this); }
  void OnDeactivated() override { gameEvent.UnregisterListener(*this); }
};

/// Adds a listener to `node`: `response` hears `event` whenever the node is active.
template <class... Args>
GameEventListenerOf<Args...>& Listen(Node& node, GameEventOf<Args...>& event,
                                     std::type_identity_t<Delegate<Args...>> response) {
  auto& listener = node.Add<GameEventListenerOf<Args...>>(event);
  listener.response.Add(std::move(response));
  return listener;
}

/// The same on a component's own node, for one of its methods or a lambda. Call it once, in `OnCreated`; there is
/// nothing to undo.
///
///   Listen(this, *scoreChanged, &Board::OnScoreChanged);
template <std::derived_from<Component> Owner, class... Args, class Handler>
GameEventListenerOf<Args...>& Listen(Owner* owner, GameEventOf<Args...>& event, Handler handler) {
  return Listen(owner->GetNode(), event, Delegate<Args...>(owner, std::move(handler)));
}

using GameEventListener = GameEventListenerOf<>;
template <class T>
using GameEventListenerGeneric = GameEventListenerOf<T>;
template <class T0, class T1>
using GameEventListenerTwoVariableGeneric = GameEventListenerOf<T0, T1>;
template <class T0, class T1, class T2>
using GameEventListenerThreeVariableGeneric = GameEventListenerOf<T0, T1, T2>;

using GameEventListenerBool = GameEventListenerGeneric<bool>;
using GameEventListenerChar = GameEventListenerGeneric<char16_t>;
using GameEventListenerInt = GameEventListenerGeneric<int>;
using GameEventListenerLong = GameEventListenerGeneric<std::int64_t>;
using GameEventListenerString = GameEventListenerGeneric<std::string>;
using GameEventListenerStringInt = GameEventListenerTwoVariableGeneric<std::string, int>;

/// For a payload of a node, such as the button that an effect starts from.
using GameEventTransform = GameEventGeneric<Handle<Node>>;
using GameEventListenerTransform = GameEventListenerGeneric<Handle<Node>>;

}  // namespace Brackenhold::inline Foundation
