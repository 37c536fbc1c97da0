// The standard easing curves: how far a movement has come at each moment of its time.
#pragma once

namespace Brackenhold::inline Engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// Takes a Back ease a tenth of the way beyond its end.
inline constexpr float kDefaultOvershoot = 1.70158f;

/// Exactly 0 up to `t` = 0 and exactly 1 from `t` = 1 on. Only the Back eases use `overshoot`.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace Brackenhold::inline Engine
