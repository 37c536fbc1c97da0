// Lists of delegates, and the plain event that calls them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/delegate.h"

namespace Brackenhold::inline Engine {

/// Subscriptions in the order they were made; the ground for events with a calling order of their own.
/// A subscription ends with its owner, so only one that must end sooner needs `Remove`.
template <class... Args>
class DelegateList {
 public:
  class Subscription {
   public:
    explicit Subscription(Delegate<Args...> target) : delegate(std::move(target)) {
      Detail::CountSubscription(delegate.OwnerLife(), 1);
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Detail::CountSubscription(delegate.OwnerLife(), -1); }

    const Delegate<Args...> delegate;
    bool removed = false;
  };
  using Subscriptions = std::vector<std::shared_ptr<Subscription>>;

  /// Appends, also when an equal delegate is there.
  void Add(Delegate<Args...> delegate) {
    if (_subscriptions && _subscriptions->size() >= _sweepAt) SweepDead();
    Writable().push_back(std::make_shared<Subscription>(std::move(delegate)));
  }

  /// Removes the earliest equal delegate, if there is one.
  void Remove(const Delegate<Args...>& delegate) {
    if (!Contains(delegate)) return;
    Subscriptions& list = Writable();
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry->delegate == delegate; });
    (*found)->removed = true;
    list.erase(found);
  }

  void RemoveAllOf(const Object* owner) {
    RemoveIf([life = owner->GetLife().get()](const Delegate<Args...>& entry) { return entry.OwnerLife() == life; });
  }

  void Clear() {
    RemoveIf([](const Delegate<Args...>&) { return true; });
  }

  bool Contains(const Delegate<Args...>& delegate) const {
    return _subscriptions &&
           std::ranges::any_of(*_subscriptions, [&](const auto& entry) { return entry->delegate == delegate; });
  }

  bool HasSubscribers() const {
    return _subscriptions &&
           std::ranges::any_of(*_subscriptions, [](const auto& entry) { return static_cast<bool>(entry->delegate); });
  }

  /// The list as it stands, or null when nothing was ever added. It costs no copy, and later changes leave it alone.
  std::shared_ptr<const Subscriptions> Snapshot() const { return _subscriptions; }

 private:
  Subscriptions& Writable() {
    if (_subscriptions.use_count() != 1) {
      _subscriptions = std::make_shared<Subscriptions>(_subscriptions ? *_subscriptions : Subscriptions());
    }
    return *_subscriptions;
  }

  /// Drops the entries whose owner is gone. Done only once the list has doubled since it was last swept, so that
  /// adding stays cheap however long the list; a call skips a dead entry anyway.
  void SweepDead() {
    // Dead entries keep their places during a walk, which may be going by index.
    if (_subscriptions.use_count() != 1) return;
    std::erase_if(*_subscriptions, [](const auto& entry) { return !entry->delegate; });
    _sweepAt = std::max(kShortestSwept, 2 * _subscriptions->size());
  }

  template <class Predicate>
  void RemoveIf(Predicate matches) {
    if (!_subscriptions) return;
    std::erase_if(Writable(), [&](const auto& entry) { return entry->removed = matches(entry->delegate); });
  }

  static constexpr std::size_t kShortestSwept = 8;

  std::shared_ptr<Subscriptions> _subscriptions;
  std::size_t _sweepAt = kShortestSwept;
};

/// Calls its subscribers first to last. One added during a raise waits for the next; one removed during it is skipped.
/// An exception ends the raise and reaches the raiser.
template <class... Args>
class Event : public DelegateList<Args...> {
 public:
  void Raise(const Args&... args) const {
    const auto subscriptions = this->Snapshot();
    if (!subscriptions) return;
    for (const auto& subscription : *subscriptions) {
      if (!subscription->removed) subscription->delegate(args...);
    }
  }
};

extern template class DelegateList<>;
extern template class Event<>;

}  // namespace Brackenhold::inline Engine
