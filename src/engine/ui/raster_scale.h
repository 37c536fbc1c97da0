// Decides at which scale a label or a drawing is rasterised. While its size on screen is changing it keeps the raster
// it has, stretched; once the size has come to rest it gets a sharp one.
#pragma once

#include "engine/render/painter.h"

namespace Brackenhold::inline Engine {

class RasterScale {
 public:
  /// Pixels for each unit of the content, which covers `unitsPerContentUnit` units of the painter's space.
  float Choose(const Painter& painter, float unitsPerContentUnit = 1);

 private:
  float _chosen = 0;
  float _lastShown = 0;
  int _framesAtRest = 0;
};

}  // namespace Brackenhold::inline Engine
