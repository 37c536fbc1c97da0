// Objects whose end others can observe, and the handles that observe it.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Brackenhold::inline Engine {

/// Outlives its object, to tell handles and delegates that the object is gone.
struct Life {
  bool alive = true;
  int subscriptions = 0;
};

/// The base of everything that can own a delegate, a tween or a subscription: nodes, components and services.
/// A plain `Object` member serves as an owner for a type that cannot derive from it.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// False from `Destroy` on, although the memory may stay for a while.
  bool IsAlive() const { return _life->alive; }
  const std::shared_ptr<Life>& GetLife() const { return _life; }

 protected:
  void EndLife();

 private:
  std::shared_ptr<Life> _life;
};

/// How many event subscriptions have a living owner. It must not grow as screens come and go.
int LiveSubscriptionCount();

namespace Detail {

void CountSubscription(Life* owner, int change);
[[noreturn]] void ThrowEmptyHandle();

}  // namespace Detail

/// A pointer that reads as empty once its object is gone. Following an empty handle throws.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U* object) : _object(object), _life(object ? object->GetLife() : nullptr) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(U& object) : Handle(&object) {}

  /// For an interface, or a member, that lives as long as `owner`.
  Handle(T& object, const Object& owner) : _object(&object), _life(owner.GetLife()) {}

  T* Get() const { return _life && _life->alive ? _object : nullptr; }
  T* operator->() const {
    T* object = Get();
    if (!object) Detail::ThrowEmptyHandle();
    return object;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& other) const { return Get() == other.Get(); }

 private:
  T* _object = nullptr;
  std::shared_ptr<const Life> _life;
};

}  // namespace Brackenhold::inline Engine
