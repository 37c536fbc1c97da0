#include "engine/core/ease.h"

#include <cmath>
#include <numbers>

namespace Brackenhold::inline Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// `Ease` lists the three directions of each family together, in these two orders.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Direction { In, Out, InOut };

/// Parabolic hops, each a quarter as high as the next, that end at the top of the last one.
float Hops(float t) {
  const float x = (1 - t) * 2.75f;
  const auto hop = [x](float middle, float halfWidth) { return halfWidth * halfWidth - (x - middle) * (x - middle); };
  if (x < 1) return hop(0, 1);
  if (x < 2) return hop(1.5f, 0.5f);
  if (x < 2.5f) return hop(2.25f, 0.25f);
  return hop(2.625f, 0.125f);
}

float EaseIn(Family family, float t, float overshoot) {
  switch (family) {
    case Family::Sine: return 1 - std::cos(t * kPi / 2);
    case Family::Quad: return t * t;
    case Family::Cubic: return t * t * t;
    case Family::Quart: return t * t * t * t;
    case Family::Quint: return t * t * t * t * t;
    case Family::Expo: return std::exp2(10 * (t - 1));
    case Family::Circ: return 1 - std::sqrt(1 - t * t);
    case Family::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / 0.3f);
    case Family::Back: return t * t * ((overshoot + 1) * t - overshoot);
    case Family::Bounce: return Hops(t);
  }
  return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;

  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto family = static_cast<Family>(index / 3);
  const auto direction = static_cast<Direction>(index % 3);
  if (direction == Direction::In) return EaseIn(family, t, overshoot);
  if (direction == Direction::Out) return 1 - EaseIn(family, 1 - t, overshoot);

  // Each half covers half the way, so it needs a stronger pull to swing out as far.
  overshoot *= 1.525f;
  return t < 0.5f ? EaseIn(family, 2 * t, overshoot) / 2 : 1 - EaseIn(family, 2 - 2 * t, overshoot) / 2;
}

}  // namespace Brackenhold::inline Engine
