/*
 * Computes points on a circle from an angle and a radius, either one at a random angle around a
 * centre or a whole ring around the origin.
 */
#include "game/util/vector_utils.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"

namespace Brackenhold::Game::VectorUtils {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

}  // namespace

Vec2 GetPositionInCircle(float angle, float radius) { return Vec2(std::cos(angle), std::sin(angle)) * radius; }

Vec2 GetPositionInCircle(Vec2 position, float radius) {
  return position + GetPositionInCircle(Random::Range(0.0f, kFullTurn), radius);
}

std::vector<Vec2> GetPositions(int count, float radius) {
  if (count == 1) return {Vec2(0)};
  if (count == 2) return {Vec2(-radius, 0), Vec2(radius, 0)};
  // A triangle stands on its tip, so that it is symmetrical left to right.
  const float firstAngle = count == 3 ? -kFullTurn / 4 : 0;
  std::vector<Vec2> points;
  // Four points stand a quarter turn apart, beginning at angle 0. A count of zero or less skips
  // the loop, so nothing is divided by zero and the list stays empty.
  for (int i = 0; i < count; ++i) points.push_back(GetPositionInCircle(firstAngle + kFullTurn / count * i, radius));
  return points;
}

}  // namespace Brackenhold::Game::VectorUtils
