// Lifts a subtree out of the tree's order, in drawing and for touches alike.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

/// Everything else has order 0. A higher order is in front; within one order the tree decides. The subtree also
/// leaves the masks above it, but not the groups. Disable the component to put the subtree back.
class SortingOverride final : public Component {
 public:
  static constexpr ComponentRole kRole = ComponentRole::SortingOverride;
  ComponentRole Role() const override { return kRole; }

  explicit SortingOverride(int order = 1) : _order(order) {}

  int Order() const { return _order; }
  void SetOrder(int order) {
    _order = order;
    GetNode().RequestRedraw();
  }

 private:
  int _order;
};

}  // namespace Brackenhold::inline Engine
