/*
 * Reads a node's place, scale and rotation in world space and puts them on another node, whatever
 * its parent. Two small helpers give a node's up direction and a point on a curve.
 */
#include "duels/ui/views/duel_pose.h"

#include <cmath>

#include "engine/scene/node.h"

namespace Brackenhold::Duels::Ui {
namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

// The angle of the x axis in degrees, from -180 to 180.
float RotationOf(const Transform& world) { return std::atan2(world.xAxis.y, world.xAxis.x) * kDegrees; }
// Axis lengths are never negative, so a mirrored node reads as a positive scale.
Vec2 ScaleOf(const Transform& world) { return {glm::length(world.xAxis), glm::length(world.yAxis)}; }

}  // namespace

DuelPose DuelPose::Of(const Node& node) {
  const Transform world = node.WorldTransform();
  return {world.origin, ScaleOf(world), RotationOf(world)};
}

void DuelPose::ApplyTo(Node& node) const {
  const Node* parent = node.Parent();
  const Transform parentWorld = parent ? parent->WorldTransform() : Transform{};
  const Vec2 parentScale = ScaleOf(parentWorld);
  // Takes the parent's share out: a pose at 90 degrees under a parent at 30 gets a local 60, and a
  // scale of 3 under a parent scale of 2 becomes 1.5 below. A parent scale of 0 cannot be divided
  // out, so the pose's own scale is used.
  node.SetRotation(rotation - RotationOf(parentWorld));
  node.SetScale(
      {parentScale.x == 0 ? scale.x : scale.x / parentScale.x, parentScale.y == 0 ? scale.y : scale.y / parentScale.y});
  node.SetWorldPosition(position);
}

// The axis is not normalized, so its length carries the node's scale.
Vec2 WorldUp(const Node* node) { return node ? node->WorldTransform().yAxis : Vec2(0, 1); }

// At t = 0.5 the weights are 1/4, 1/2 and 1/4: from (0, 0) by (10, 20) to (20, 0) gives (10, 10).
// t is not clamped.
Vec2 QuadraticBezier(Vec2 from, Vec2 control, Vec2 to, float t) {
  const float u = 1 - t;
  return u * u * from + 2 * u * t * control + t * t * to;
}

}  // namespace Brackenhold::Duels::Ui
