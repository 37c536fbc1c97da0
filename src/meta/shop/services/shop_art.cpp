#include "meta/shop/services/shop_art.h"

namespace Brackenhold::Meta::Shop::ShopArt {
namespace {

// The band runs along the diagonal of the border's rectangle, and waits between its runs.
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

}  // namespace

Material ShineMaterial() { return Material("ShopShine", kShineCode, {{"_RandomTiming", 1.0f}, {"_Delay", 0.0f}}); }

}  // namespace Brackenhold::Meta::Shop::ShopArt
