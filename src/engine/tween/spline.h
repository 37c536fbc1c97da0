// A Catmull-Rom curve through waypoints, measured so that it can be travelled at even speed.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

class Spline {
 public:
  explicit Spline(std::vector<Vec2> waypoints);

  /// The point `share` of the way along the curve that leads from `start` through the waypoints.
  Vec2 PointAt(Vec2 start, float share);

 private:
  static constexpr int kSamplesPerSpan = 10;

  /// `position` counts spans from the start.
  Vec2 Evaluate(float position) const;
  void Measure();

  /// The start, then the waypoints.
  std::vector<Vec2> _points;
  /// From the start to each sample.
  std::vector<float> _distances;
};

}  // namespace Brackenhold::inline Engine
