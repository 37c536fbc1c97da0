// A smooth function drawn through keyframes, for eases and tuning data that no formula describes.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

namespace Brackenhold::inline Engine {

/// The tangents are the curve's slopes as it arrives and as it leaves. An infinite one makes a step.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  bool operator==(const CurveKey&) const = default;
};

/// Cubic between its keys and level outside them. Without keys it is 0 everywhere.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<CurveKey> keys) : Curve(std::vector(keys)) {}
  explicit Curve(std::vector<CurveKey> keys);

  static Curve Linear(float startTime, float startValue, float endTime, float endValue);
  static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

  float Evaluate(float time) const;
  /// In order of time.
  std::span<const CurveKey> Keys() const { return _keys; }

  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace Brackenhold::inline Engine
