// The one kind of stored callback: comparable, and skipped once its owner is gone.
#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace Brackenhold::inline Engine {
namespace Detail {

/// The bytes of a function or member-function pointer; all zero for a lambda.
using FunctionBits = std::array<char, 2 * sizeof(void*)>;

template <class F>
FunctionBits BitsOf(const F& function) {
  FunctionBits bits{};
  if constexpr (std::is_member_function_pointer_v<F> || std::is_pointer_v<F>) {
    std::memcpy(bits.data(), static_cast<const void*>(&function), sizeof(F));
  }
  return bits;
}

/// Calls `function` and drops its result; the failure of a task that it returns is logged.
template <class F, class... Args>
void CallAndForget(F& function, Args&&... args) {
  if constexpr (requires { std::invoke(function, std::forward<Args>(args)...).Forget(); }) {
    std::invoke(function, std::forward<Args>(args)...).Forget();
  } else {
    std::invoke(function, std::forward<Args>(args)...);
  }
}

template <class F, class... Args>
concept Handler = std::invocable<F&, const Args&...> || std::invocable<F&>;

}  // namespace Detail

/// Something to call with `Args`. A handler may also take no arguments at all. Calling an empty delegate, or one
/// whose owner is gone, does nothing.
///
///   Delegate<int> a{this, &View::OnScore};           equal to any other made from the same pair
///   Delegate<int> b{this, [this](int score) {...}};  equal to its copies only
///   Delegate<int> c{&OnScore};                       a free function, or a lambda that captures nothing
template <class... Args>
class Delegate {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  template <std::derived_from<Object> T, class Method>
    requires std::is_member_function_pointer_v<Method> &&
             (std::invocable<Method, T*, const Args&...> || std::invocable<Method, T*>)
  Delegate(T* object, Method method) {
    Bind(object->GetLife(), Detail::BitsOf(method), [object, method]([[maybe_unused]] const Args&... args) {
      if constexpr (std::invocable<Method, T*, const Args&...>) {
        Detail::CallAndForget(method, object, args...);
      } else {
        Detail::CallAndForget(method, object);
      }
    });
  }

  template <Detail::Handler<Args...> F>
    requires(!std::is_member_function_pointer_v<F>)
  Delegate(const Object* owner, F function) {
    BindFunction(owner->GetLife(), std::move(function));
  }

  template <class F>
    requires(std::is_empty_v<F> || std::is_pointer_v<F>) && Detail::Handler<F, Args...>
  Delegate(F function) {
    BindFunction(nullptr, function);
  }

  /// For a lambda that owns all it captures (values, handles, task sources) and so needs no owner.
  template <Detail::Handler<Args...> F>
  static Delegate Unowned(F function) {
    Delegate delegate;
    delegate.BindFunction(nullptr, std::move(function));
    return delegate;
  }

  void operator()(const Args&... args) const {
    if (!*this) return;
    const auto binding = _binding;  // The call may overwrite this delegate.
    binding->call(args...);
  }

  /// Whether a call would reach anything.
  explicit operator bool() const { return _binding && (!_binding->owner || _binding->owner->alive); }

  bool operator==(const Delegate& other) const {
    if (_binding == other._binding) return true;
    return _binding && other._binding && _binding->bits != Detail::FunctionBits{} &&
           _binding->bits == other._binding->bits && _binding->owner == other._binding->owner;
  }

  Life* OwnerLife() const { return _binding ? _binding->owner.get() : nullptr; }

 private:
  using Call = std::function<void(const Args&...)>;

  struct Binding {
    std::shared_ptr<Life> owner;
    Detail::FunctionBits bits;
    Call call;
  };

  void Bind(std::shared_ptr<Life> owner, Detail::FunctionBits bits, Call call) {
    _binding = std::make_shared<const Binding>(std::move(owner), bits, std::move(call));
  }

  template <class F>
  void BindFunction(std::shared_ptr<Life> owner, F function) {
    const auto bits = Detail::BitsOf(function);
    Bind(std::move(owner), bits, [call = std::move(function)]([[maybe_unused]] const Args&... args) mutable {
      if constexpr (std::invocable<F&, const Args&...>) {
        Detail::CallAndForget(call, args...);
      } else {
        Detail::CallAndForget(call);
      }
    });
  }

  std::shared_ptr<const Binding> _binding;
};

using Callback = Delegate<>;
extern template class Delegate<>;

}  // namespace Brackenhold::inline Engine
