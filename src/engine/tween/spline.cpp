/*
 * Finds points on a curve by the distance travelled along it. PointAt sets the start, has Measure
 * rebuild the table of distances if the start moved, searches that table and passes the position
 * found to Evaluate. A lookup can therefore change the object.
 */
#include "engine/tween/spline.h"

#include <algorithm>
#include <utility>

namespace Brackenhold::inline Engine {

Spline::Spline(std::vector<Vec2> waypoints)
    : _points(std::move(waypoints)), _distances(_points.size() * kSamplesPerSpan + 1) {
  // _distances was sized before the start goes in, so two waypoints give 21 entries, the first of
  // them 0.
  _points.emplace(_points.begin(), 0);
  Measure();
}

Vec2 Spline::PointAt(Vec2 start, float share) {
  if (std::exchange(_points.front(), start) != start) Measure();
  const float distance = _distances.back() * std::max(0.0f, share);
  const auto next = std::ranges::upper_bound(_distances, distance);
  if (next == _distances.end()) return _points.back();
  const auto sample = static_cast<float>(next - _distances.begin() - 1);
  // The two entries differ, as upper_bound passes over repeated distances. Halfway after sample 12
  // gives 12.5 / 10 = 1.25, a quarter into the second span.
  return Evaluate((sample + InverseLerp(*(next - 1), *next, distance)) / kSamplesPerSpan);
}

Vec2 Spline::Evaluate(float position) const {
  const int span = static_cast<int>(position);
  const auto point = [&](int offset) {
    return _points[std::clamp(span + offset, 0, static_cast<int>(_points.size()) - 1)];
  };
  const float t = position - static_cast<float>(span);
  const float rest = 1 - t;
  const Vec2 leaving = (point(1) - point(-1)) * 0.5f;
  const Vec2 arriving = (point(2) - point(0)) * 0.5f;
  return Lerp(point(0), point(1), t * t * (3 - 2 * t)) + (leaving * rest - arriving * t) * t * rest;
}

void Spline::Measure() {
  Vec2 previous = _points.front();
  for (std::size_t sample = 1; sample < _distances.size(); ++sample) {
    const Vec2 point = Evaluate(static_cast<float>(sample) / kSamplesPerSpan);
    _distances[sample] = _distances[sample - 1] + glm::distance(std::exchange(previous, point), point);
  }
}

}  // namespace Brackenhold::inline Engine
