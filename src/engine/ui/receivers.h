// The components of one node that implement an input interface. For the input router's own use.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

/// It keeps them in memory, so that those who heard a gesture begin can hear it end after their node is destroyed.
template <class Handler>
class Receivers {
 public:
  /// Those of the nearest node, from `start` upwards, that has any.
  static Receivers Nearest(Node* start) {
    Receivers found;
    for (Node* node = start; node && !found; node = node->Parent()) {
      for (const auto& component : node->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) {
          found._components.push_back(component);
        }
      }
    }
    return found;
  }

  explicit operator bool() const { return !_components.empty(); }
  Node* GetNode() const { return *this ? &_components.front()->GetNode() : nullptr; }
  bool HaveGone() const { return *this && std::ranges::none_of(_components, &Component::IsActiveAndEnabled); }

  /// To those that are still active.
  template <class Hook, class Argument>
  void Send(Hook hook, const Argument& argument) const {
    for (const auto& component : _components) {
      if (component->IsActiveAndEnabled()) Call(*component, hook, argument);
    }
  }

  /// To all of them, who are then forgotten.
  template <class Hook, class Argument>
  void SendLast(Hook hook, const Argument& argument) {
    for (const auto& component : std::exchange(_components, {})) Call(*component, hook, argument);
  }

 private:
  template <class Hook, class Argument>
  static void Call(Component& component, Hook hook, const Argument& argument) {
    Contain([&] { (dynamic_cast<Handler&>(component).*hook)(argument); });
  }

  std::vector<std::shared_ptr<Component>> _components;
};

}  // namespace Brackenhold::inline Engine
