// How a quest follows the event of its listener: one more callback in the listener's response, which hands every
// payload, with the quest's id, to the quest manager.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "foundation/events/game_event_listener.h"

namespace Brackenhold::Meta::Daily {

/// Where every quest event ends: the quest's id and the payload.
using QuestEventSink = std::function<void(const std::string& questId, const std::any& payload)>;

/// What it takes to detach one forwarding callback.
class Subscription {
 public:
  explicit Subscription(std::function<void()> remove) : _remove(std::move(remove)) {}

  void Unsubscribe() {
    if (_remove) std::exchange(_remove, nullptr)();
  }

 private:
  std::function<void()> _remove;
};

/// The forwarding callback's owner, for a listener of payload type T.
template <class T>
class EventSubscription final : public Object, public std::enable_shared_from_this<EventSubscription<T>> {
 public:
  EventSubscription(QuestEventSink sink, std::string questId) : _sink(std::move(sink)), _questId(std::move(questId)) {}

  void OnEvent(const T& value) {
    // A quest that completes drops its subscription, and with it this object, inside the call.
    const auto self = this->shared_from_this();
    _sink(_questId, std::any(value));
  }

 private:
  QuestEventSink _sink;
  std::string _questId;
};

/// A listener that quests can follow; definitions name it.
using QuestListener = std::function<std::optional<Subscription>(QuestEventSink sink, const std::string& questId)>;
using QuestListeners = std::map<std::string, QuestListener, std::less<>>;

/// The payload of a listener of `Args`: the one argument's type, or void when there is not exactly one.
template <class... Args>
struct FindGameEventPayloadType {
  using type = void;
};
template <class Arg>
struct FindGameEventPayloadType<Arg> {
  using type = std::remove_cvref_t<Arg>;
};

/// Only a listener of one payload can drive a quest: its payload is what the quest's handler reads.
template <class... Args>
QuestListener MakeQuestListener(GameEventListenerOf<Args...>& listener, std::string typeName) {
  Handle<GameEventListenerOf<Args...>> handle(&listener);
  return [handle, typeName = std::move(typeName)](QuestEventSink sink,
                                                  const std::string& questId) -> std::optional<Subscription> {
    using Payload = typename FindGameEventPayloadType<Args...>::type;
    if constexpr (std::is_void_v<Payload>) {
      Log::Error(
          "QuestManager: Could not infer payload type from listener '{}'. Make sure it inherits "
          "GameEventListenerGeneric<T>.",
          typeName);
      return std::nullopt;
    } else {
      if (!handle) {
        Log::Error("QuestManager: listener '{}' response is null.", typeName);
        return std::nullopt;
      }
      auto owner = std::make_shared<EventSubscription<Payload>>(std::move(sink), questId);
      const Delegate<Args...> callback(owner.get(), &EventSubscription<Payload>::OnEvent);
      handle->response.Add(callback);
      return Subscription([handle, owner, callback] {
        if (handle) handle->response.Remove(callback);
      });
    }
  };
}

}  // namespace Brackenhold::Meta::Daily
