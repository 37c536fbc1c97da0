// A rectangle with rounded corners: what shapes are drawn as, and what shaped masks cut to.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

/// Corner radii. One number rounds all four; a radius too large for the rectangle makes a pill or a circle.
struct Corners {
  float topLeft = 0;
  float topRight = 0;
  float bottomRight = 0;
  float bottomLeft = 0;

  constexpr Corners() = default;
  constexpr Corners(float all) : Corners(all, all, all, all) {}
  constexpr Corners(float atTopLeft, float atTopRight, float atBottomRight, float atBottomLeft)
      : topLeft(atTopLeft), topRight(atTopRight), bottomRight(atBottomRight), bottomLeft(atBottomLeft) {}

  static constexpr Corners Top(float radius) { return {radius, radius, 0, 0}; }
  static constexpr Corners Bottom(float radius) { return {0, 0, radius, radius}; }
  static constexpr Corners Round() { return 1e6f; }

  /// These radii, none larger than half the shorter side of `size`, times `scale`.
  Corners FittedTo(Vec2 size, float scale = 1) const {
    const float limit = std::min(size.x, size.y) / 2;
    const auto fit = [=](float radius) { return std::min(radius, limit) * scale; };
    return {fit(topLeft), fit(topRight), fit(bottomRight), fit(bottomLeft)};
  }
  bool operator==(const Corners&) const = default;
};

struct RoundedBox {
  Rect rect;
  Corners corners;

  bool Contains(Vec2 point) const {
    const Corners fitted = corners.FittedTo(rect.Size());
    const Vec2 offset = point - rect.Center();
    const float radius = offset.y > 0 ? (offset.x > 0 ? fitted.topRight : fitted.topLeft)
                                      : (offset.x > 0 ? fitted.bottomRight : fitted.bottomLeft);
    return glm::length(glm::max(glm::abs(offset) - rect.Size() / 2.0f + radius, 0.0f)) <= radius;
  }
  bool operator==(const RoundedBox&) const = default;
};

}  // namespace Brackenhold::inline Engine
