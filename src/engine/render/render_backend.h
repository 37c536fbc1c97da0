// Where finished frames go.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace Brackenhold::inline Engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual void Present(const DrawList& frame) = 0;
  /// The frame's pixels, without showing it. Throws std::runtime_error when the machine cannot draw.
  virtual Image Capture(const DrawList& frame) = 0;
};

}  // namespace Brackenhold::inline Engine
