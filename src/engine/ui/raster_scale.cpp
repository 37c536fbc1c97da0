#include "engine/ui/raster_scale.h"

#include <cmath>
#include <utility>

#include "engine/scene/screen.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr int kFramesToRest = 3;
constexpr float kTolerance = 0.001f;

}  // namespace

float RasterScale::Choose(const Painter& painter, float unitsPerContentUnit) {
  const float shown = painter.Scale() * unitsPerContentUnit;
  // What pops in from nothing is rasterised once, for the size it is going to have.
  if (_chosen == 0) _chosen = painter.CanvasScale() * unitsPerContentUnit;
  _framesAtRest = std::exchange(_lastShown, shown) == shown ? std::min(_framesAtRest + 1, kFramesToRest) : 0;
  if (std::abs(shown - _chosen) <= _chosen * kTolerance) return _chosen;

  if (_framesAtRest == kFramesToRest || painter.IsSnapshot()) {
    _chosen = shown;
  } else {
    Screen::RequestRedraw();
  }
  return _chosen;
}

}  // namespace Brackenhold::inline Engine
