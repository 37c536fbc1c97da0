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
    // The first frame that finds the size unchanged may have come between two steps of a calm motion, such as a
    // button's breath, woken by a timer or an answer: it waits for the motion's next step rather than bringing
    // frames at the screen's rate that would find the size at rest and paint a raster for one step.
    Screen::RequestRedrawOfDrawn(/*isUnhurried=*/_framesAtRest <= 1);
  }
  return _chosen;
}

}  // namespace Brackenhold::inline Engine
