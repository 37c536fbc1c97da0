#include "meta/shop/services/shop_art.h"

#include "engine/render/material_rest.h"

namespace Brackenhold::Meta::Shop::ShopArt {
namespace {

// The band runs along the diagonal of the border's rectangle, and waits between its runs. `Rest` says when it waits.
constexpr const char* kShineCode = R"(
vec4 Shade(vec4 color, vec2 place) {
  float period = 1.2 + _RandomTiming;
  float t = max(_Time - _Delay, 0.0);
  float run = fract(t / period) * period;
  float head = run * 1.6 - 0.3;
  float band = 1.0 - smoothstep(0.0, 0.12, abs((place.x + place.y) * 0.5 - head));
  return color + vec4(vec3(band * 0.6 * color.a), 0.0);
}
)";

/// The band's head starts each run at -0.3 along the diagonal, moves 1.6 a second and lights what lies within 0.12 of
/// it: it shows on the border, from 0 to 1 along it, only from 0.1125 s to 0.8875 s into the run. A hundredth of a
/// second more each way covers the rounding.
constexpr double kShowsFrom = 0.1125 - 0.01;
constexpr double kShowsUntil = 0.8875 + 0.01;

/// As the code runs it: the runs begin at `_Delay`, one each 1.2 s and `_RandomTiming`.
double Rest(const Material& shine, double time) {
  return SecondsAtRestBetweenRuns(time, NumberOf(shine, "_Delay"), 1.2 + NumberOf(shine, "_RandomTiming"), kShowsFrom,
                                  kShowsUntil);
}

}  // namespace

Material ShineMaterial() {
  SetMaterialRest("ShopShine", Rest);
  return Material("ShopShine", kShineCode, {{"_RandomTiming", 1.0f}, {"_Delay", 0.0f}});
}

}  // namespace Brackenhold::Meta::Shop::ShopArt
