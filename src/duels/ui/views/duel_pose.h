// Where an element stands in the world, for the summaries' animations that fly it across parents.
#pragma once

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {
class Node;
}

namespace Brackenhold::Duels::Ui {

struct DuelPose {
  Vec2 position{0};
  Vec2 scale{1};
  /// Degrees, counter-clockwise.
  float rotation = 0;

  static DuelPose Of(const Node& node);
  /// The world position and rotation, and the local scale that makes `scale` in the world.
  void ApplyTo(Node& node) const;
};

/// The world direction of the node's local up, times its height's world scale.
Vec2 WorldUp(const Node* node);
Vec2 QuadraticBezier(Vec2 from, Vec2 control, Vec2 to, float t);

}  // namespace Brackenhold::Duels::Ui
