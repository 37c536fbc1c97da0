/*
 * Keeps its keys sorted by time, finds the two around a moment by binary search and blends between
 * them.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Brackenhold::inline Engine {

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
  // Stable, so of keys that share a time the last given rules from then on.
  std::ranges::stable_sort(_keys, {}, &CurveKey::time);
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
  const float slope = startTime == endTime ? 0 : (endValue - startValue) / (endTime - startTime);
  return {{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}};
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
  return {{startTime, startValue}, {endTime, endValue}};
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  // The first key strictly later than `time`, so the span below is never zero.
  const auto next = std::ranges::upper_bound(_keys, time, {}, &CurveKey::time);
  if (next == _keys.begin()) return _keys.front().value;
  if (next == _keys.end()) return _keys.back().value;

  const CurveKey& from = *(next - 1);
  const CurveKey& to = *next;
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

  // Hermite interpolation.
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  // EaseInOut from (0, 0) to (1, 1) at 0.25 gives 0.0625 * 2.5 = 0.15625; its flat tangents add
  // nothing.
  return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
         span * t * rest * (from.outTangent * rest - to.inTangent * t);
}

}  // namespace Brackenhold::inline Engine
