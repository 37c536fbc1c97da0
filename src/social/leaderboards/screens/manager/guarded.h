// A callback for the board services that reaches its owner only while the owner lives.
#pragma once

#include <functional>

#include "engine/core/delegate.h"

namespace Brackenhold::Social::Leaderboards {

template <class... Args, class F>
std::function<void(Args...)> Guarded(const Object* owner, F function) {
  return [call = Delegate<std::remove_cvref_t<Args>...>(owner, std::move(function))](Args... args) { call(args...); };
}

}  // namespace Brackenhold::Social::Leaderboards
