// Something that can be animated, and the ways to animate it.
#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace Brackenhold::inline Engine {

/// A number, a `Vec2` or a `Color`. A single number stands for every axis, as in a uniform scale.
struct TweenValue {
  TweenValue(double all) : parts(all) {}
  TweenValue(double x, double y) : parts(x, y, 0, 0) {}
  TweenValue(Vec2 vector) : TweenValue(vector.x, vector.y) {}
  TweenValue(Color color) : parts(color.r, color.g, color.b, color.a) {}
  TweenValue(const glm::dvec4& all) : parts(all) {}

  template <class T>
  T As() const {
    if constexpr (std::same_as<T, Vec2>) {
      return {parts.x, parts.y};
    } else if constexpr (std::same_as<T, Color>) {
      const glm::vec4 color(parts);
      return {color.x, color.y, color.z, color.w};
    } else {
      return static_cast<T>(std::integral<T> ? std::round(parts.x) : parts.x);
    }
  }

  glm::dvec4 parts;
};

struct ShakeSettings {
  float strength = 10;
  /// How many times it changes direction.
  int vibrato = 10;
  /// By how many degrees each new direction may stray from straight back.
  float randomness = 90;
  bool fadeOut = true;
  /// Always strays the same way round, which spreads the directions evenly.
  bool harmonic = false;
};

/// Every motion starts from the value that the property has when the tween begins, after its delay.
class TweenProperty {
 public:
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;

  /// Neither function is called once `target` is gone.
  TweenProperty(const Object& target, Getter get, Setter set);

  TweenValue Get() const { return _target->alive ? _get() : 0; }
  void Set(const TweenValue& value) const;

  /// Sets `start` now, and makes the motion start from it.
  [[nodiscard]] TweenProperty From(const TweenValue& start) const;

  Tween To(const TweenValue& end, float duration) const;
  Tween By(const TweenValue& offset, float duration) const;
  /// Unlike `From`, leaves the value alone until the tween begins.
  Tween Between(const TweenValue& start, const TweenValue& end, float duration) const;
  /// Swings out by `offset` and home again in `vibrato` dying swings. `elasticity`, from 0 to 1, is how far every
  /// second swing goes to the other side.
  Tween Punch(const TweenValue& offset, float duration, int vibrato = 10, float elasticity = 1) const;
  /// Ends where it began.
  Tween Shake(float duration, const ShakeSettings& settings = {}) const;
  /// Travels to `end` in `jumps` arcs, each `height` above the straight line.
  Tween Jump(Vec2 end, float height, int jumps, float duration) const;
  /// Travels through `points` on a Catmull-Rom spline, at even speed before easing.
  Tween Path(std::vector<Vec2> points, float duration) const;

 private:
  class Motion;
  /// The value at eased progress `t` of a motion that began at `start`.
  using Course = std::function<glm::dvec4(const glm::dvec4& start, double t)>;

  Tween Run(float duration, Ease ease, Course course) const;

  std::shared_ptr<const Life> _target;
  Getter _get;
  Setter _set;
  std::optional<TweenValue> _start;
};

}  // namespace Brackenhold::inline Engine
