// Finds graphics, masks, groups and sorting overrides by their role. A frame asks this of every node, for which
// `Node::Get` would be too slow.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

template <class T>
T* AsEnabled(Component& component) {
  return component.IsEnabled() && component.Role() == T::kRole ? static_cast<T*>(&component) : nullptr;
}

template <class T>
T* FindEnabled(const Node& node) {
  for (const auto& component : node.Components()) {
    if (T* found = AsEnabled<T>(*component)) return found;
  }
  return nullptr;
}

}  // namespace Brackenhold::inline Engine
