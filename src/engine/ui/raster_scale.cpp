#include "engine/ui/raster_scale.h"

#include <cmath>
#include <utility>

#include "engine/scene/screen.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr int kFramesToRest = 3;
constexpr float kLargestStretch = 1.5f;
constexpr float kTolerance = 0.001f;

}  // namespace

float RasterScale::Choose(const Painter& painter, float unitsPerContentUnit) {
  const float shown = painter.Scale() * unitsPerContentUnit;
  const float unscaled = painter.CanvasScale() * unitsPerContentUnit;
  // What grows from next to nothing is rasterised for the size it is going to have, before it can look blurred.
  if (std::min(shown, unscaled) > _chosen * kLargestStretch) _chosen = unscaled;
  _framesAtRest = std::exchange(_lastShown, shown) == shown ? std::min(_framesAtRest + 1, kFramesToRest) : 0;
  if (std::abs(shown - _chosen) <= _chosen * kTolerance) return _chosen;

  if (_framesAtRest == kFramesToRest || painter.IsSnapshot()) {
    _chosen = shown;
  } else {
    Screen::RequestRedrawOfDrawn(/*isUnhurried=*/_framesAtRest == 0);
  }
  return _chosen;
}

}  // namespace Brackenhold::inline Engine
