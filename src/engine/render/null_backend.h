// The back end of a game without a window: it draws nothing, and starts OpenGL only when a picture is wanted. Its
// context and shaders then serve the process's later games too.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace Brackenhold::inline Engine {

class NullBackend final : public RenderBackend {
 public:
  NullBackend();
  ~NullBackend() override;

  void Present(const DrawList& frame, std::span<const Rect> changed) override;
  Image Capture(const DrawList& frame, std::span<const Rect> changed) override;
  bool DrawsPresentedFrames() const override { return false; }

 private:
  struct Offscreen;

  /// The one that the last backend to go left, or a new one.
  void TakeOffscreen(const DrawList& frame);

  /// Left by a backend that has gone, for the next; never destroyed, as the display is not.
  static inline Offscreen* spare = nullptr;

  std::unique_ptr<Offscreen> _offscreen;
  /// Where the frames presented since the last capture changed, which its picture has yet to draw.
  std::vector<Rect> _undrawn;
};

}  // namespace Brackenhold::inline Engine
