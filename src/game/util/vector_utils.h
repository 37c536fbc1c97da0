// Points on a circle, for rewards that burst or fly out.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::Game::VectorUtils {

/// `angle` is in radians.
Vec2 GetPositionInCircle(float angle, float radius);
/// A random point on the circle around `position`.
Vec2 GetPositionInCircle(Vec2 position, float radius);
/// `count` points spread evenly around the origin; a single one is the origin itself.
std::vector<Vec2> GetPositions(int count, float radius);

}  // namespace Brackenhold::Game::VectorUtils
