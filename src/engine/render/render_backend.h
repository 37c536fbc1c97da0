// Where finished frames go.
#pragma once

#include <span>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace Brackenhold::inline Engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// `changed` holds the areas in which `frame` may differ from the frame handed over before it, by either call;
  /// a back end draws no more than those.
  virtual void Present(const DrawList& frame, std::span<const Rect> changed) = 0;
  /// The frame's pixels, without showing it. Throws std::runtime_error when the machine cannot draw.
  virtual Image Capture(const DrawList& frame, std::span<const Rect> changed) = 0;
  /// At the end of each frame, with the seconds it has left: a back end whose first drawing of something is slow may
  /// do that ahead of the frames that need it.
  virtual void PrepareAhead(double /*seconds*/) {}
  /// Whether presented frames are drawn, rather than only captured ones: a frame is then worth painting ahead.
  virtual bool DrawsPresentedFrames() const { return true; }
};

}  // namespace Brackenhold::inline Engine
