/*
 * Animates a value through a getter and a setter. Each way to animate supplies a course, a
 * function from start value and eased progress to the current value, which Run wraps in a Motion
 * and launches with a default ease. Motion settles the start value in Begin, then turns each
 * moment into progress, asks the course and sets the result.
 */
#include "engine/tween/tween_property.h"

#include <algorithm>
#include <glm/trigonometric.hpp>
#include <numbers>
#include <utility>

#include "engine/core/random.h"
#include "engine/tween/spline.h"
#include "engine/tween/timeline.h"

namespace Brackenhold::inline Engine {
namespace {

using Parts = glm::dvec4;

/// Which of `count` equal stretches `t` lies in, and how far through it.
std::pair<int, double> Stretch(double t, int count) {
  const double scaled = std::clamp(t, 0.0, 1.0) * count;
  // At t = 1 scaled equals count, so the index is held to the last stretch, with progress 1. For
  // count 2, t = 0.75 gives 1.5: stretch 1, half done.
  const int index = std::min(static_cast<int>(scaled), count - 1);
  return {index, scaled - index};
}

/// The offsets that a shake passes through; the first and the last are zero.
std::vector<Vec2> ShakeOffsets(const ShakeSettings& settings) {
  const int count = std::max(1, settings.vibrato);
  std::vector<Vec2> offsets{Vec2(0)};
  float angle = Random::Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    const float fade = settings.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1;
    offsets.push_back(Vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle))) * settings.strength * fade);
    // With randomness 90 the direction turns by 90 to 270 degrees, or by 180 to 270 when harmonic.
    angle += 180 + Random::Range(settings.harmonic ? 0 : -settings.randomness, settings.randomness);
  }
  offsets.emplace_back(0);
  return offsets;
}

}  // namespace

class TweenProperty::Motion final : public Timeline {
 public:
  Motion(const TweenProperty& property, float duration, Course course)
      : Timeline(property._target, duration), _property(property), _course(std::move(course)) {}

  // The base answer, infinity, would tell TimeUntilItActs that nothing changes before the end.
  double QuietSeconds() const override { return 0; }

 private:
  void Begin() override { _start = (_property._start ? *_property._start : _property.Get()).parts; }

  void Show(int loop, double position) override {
    const float t = _duration > 0 ? static_cast<float>(position / _duration) : 1;
    // Progress is flipped before easing, so the way back retraces the way out.
    Parts value = _course(_start, easing.Evaluate(RunsBackwards(loop) ? 1 - t : t));
    // From 0 to 10 with linear ease, halfway through loop 2 gives 5 + 2 * 10 = 25.
    if (loopKind == Loop::Incremental) value += (_course(_start, 1) - _start) * static_cast<double>(loop);
    _property.Set(value);
  }

  void ShowStart() override { _property.Set(_start); }

  TweenProperty _property;
  Course _course;
  Parts _start{0};
};

TweenProperty::TweenProperty(const Object& target, Getter get, Setter set)
    : _target(target.GetLife()), _get(std::move(get)), _set(std::move(set)) {}

void TweenProperty::Set(const TweenValue& value) const {
  if (_target->alive) _set(value);
}

TweenProperty TweenProperty::From(const TweenValue& start) const {
  Set(start);
  TweenProperty property = *this;
  property._start = start;
  return property;
}

Tween TweenProperty::Run(float duration, Ease ease, Course course) const {
  return Timeline::Launch(std::make_shared<Motion>(*this, duration, std::move(course))).SetEase(ease);
}

Tween TweenProperty::To(const TweenValue& end, float duration) const {
  // An ease that overshoots passes t beyond 1, and mix goes along: 0 to 10 at 1.1 gives 11.
  return Run(duration, Ease::OutQuad, [end](const Parts& start, double t) { return glm::mix(start, end.parts, t); });
}

Tween TweenProperty::By(const TweenValue& offset, float duration) const {
  return Run(duration, Ease::OutQuad, [offset](const Parts& start, double t) { return start + offset.parts * t; });
}

Tween TweenProperty::Between(const TweenValue& start, const TweenValue& end, float duration) const {
  TweenProperty property = *this;
  property._start = start;
  return property.To(end, duration);
}

Tween TweenProperty::Punch(const TweenValue& offset, float duration, int vibrato, float elasticity) const {
  return Run(duration, Ease::Linear, [=, swings = std::max(1, vibrato)](const Parts& start, double t) {
    if (t >= 1) return start;
    const auto [swing, through] = Stretch(t, swings);
    const double energy = 1 - static_cast<double>(swing) / swings;
    const double side = swing % 2 == 0 ? 1 : -Clamp01(elasticity);
    // Of four swings the second has energy 0.75 and peaks at 0.5625 of the offset, on the other
    // side, if elasticity is 1.
    return start + offset.parts * (side * energy * energy * std::sin(through * std::numbers::pi));
  });
}

Tween TweenProperty::Shake(float duration, const ShakeSettings& settings) const {
  // The offsets are drawn once, here, so every loop repeats the same shake.
  return Run(duration, Ease::Linear, [offsets = ShakeOffsets(settings)](const Parts& start, double t) {
    const auto [index, through] = Stretch(t, static_cast<int>(offsets.size()) - 1);
    return start + TweenValue(glm::mix(offsets[index], offsets[index + 1], static_cast<float>(through))).parts;
  });
}

Tween TweenProperty::Jump(Vec2 end, float height, int jumps, float duration) const {
  return Run(duration, Ease::Linear, [=](const Parts& start, double t) {
    const double through = Stretch(t, std::max(1, jumps)).second;
    // The added parabola is 0 at both ends of an arc and the full height in its middle, where 4 *
    // 0.5 * 0.5 = 1.
    return glm::mix(start, TweenValue(end).parts, t) + Parts(0, height * 4 * through * (1 - through), 0, 0);
  });
}

Tween TweenProperty::Path(std::vector<Vec2> points, float duration) const {
  // Mutable, since PointAt measures the spline again when the start differs from the last one.
  return Run(duration, Ease::OutQuad, [spline = Spline(std::move(points))](const Parts& start, double t) mutable {
    return TweenValue(spline.PointAt(TweenValue(start).As<Vec2>(), static_cast<float>(t))).parts;
  });
}

}  // namespace Brackenhold::inline Engine
