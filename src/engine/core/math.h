// The small value types of 2D geometry and colour. Y points up; angles are degrees, anticlockwise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace Brackenhold::inline Engine {

using Vec2 = glm::vec2;

constexpr float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

/// Not clamped: eases that overshoot pass a `t` outside 0 to 1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// Where `value` lies between `from` and `to`, clamped to 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from == to ? 0 : Clamp01((value - from) / (to - from));
}

/// An axis-aligned rectangle.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  bool Overlaps(const Rect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool operator==(const Rect&) const = default;
};

inline Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

/// Has no area when the two do not overlap.
inline Rect Intersection(const Rect& a, const Rect& b) {
  const Vec2 min = glm::max(a.min, b.min);
  return {min, glm::max(min, glm::min(a.max, b.max))};
}

/// Distances inward from the four physical sides of a rectangle.
struct Insets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
  bool operator==(const Insets&) const = default;
};

/// An affine map of the plane: the images of the two axes and of the origin.
struct Transform {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0};

  Vec2 ApplyToVector(Vec2 vector) const { return xAxis * vector.x + yAxis * vector.y; }
  Vec2 Apply(Vec2 point) const { return ApplyToVector(point) + origin; }
  float Determinant() const { return xAxis.x * yAxis.y - yAxis.x * xAxis.y; }
  /// Keeps horizontal lines horizontal and vertical ones vertical.
  bool IsUpright() const { return xAxis.y == 0 && yAxis.x == 0; }

  /// A transform that flattens the plane has no inverse; every point then maps to the origin.
  Transform Inverse() const {
    const float determinant = Determinant();
    const float scale = determinant == 0 ? 0 : 1 / determinant;
    Transform inverse{Vec2(yAxis.y, -xAxis.y) * scale, Vec2(-yAxis.x, xAxis.x) * scale};
    inverse.origin = -inverse.ApplyToVector(origin);
    return inverse;
  }

  /// First `inner`, then this.
  Transform operator*(const Transform& inner) const {
    return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
  }
};

/// The smallest upright rectangle around the image of `rect`.
inline Rect BoundsOf(const Rect& rect, const Transform& transform) {
  const Vec2 center = transform.Apply(rect.Center());
  const Vec2 half = (glm::abs(transform.xAxis * rect.Width()) + glm::abs(transform.yAxis * rect.Height())) / 2.0f;
  return {center - half, center + half};
}

/// Red, green, blue and straight alpha, each from 0 to 1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color Hex(std::uint32_t rgb) {
    const auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), 1};
  }
  static constexpr Color White() { return {}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
  constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
  constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  bool operator==(const Color&) const = default;
};

}  // namespace Brackenhold::inline Engine
