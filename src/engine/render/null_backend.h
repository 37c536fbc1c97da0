// The back end of a game without a window: it draws nothing, and starts OpenGL only when a picture is wanted.
#pragma once

#include <memory>

#include "engine/render/render_backend.h"

namespace Brackenhold::inline Engine {

class NullBackend final : public RenderBackend {
 public:
  NullBackend();
  ~NullBackend() override;

  void Present(const DrawList&) override {}
  Image Capture(const DrawList& frame) override;

 private:
  struct Offscreen;

  std::unique_ptr<Offscreen> _offscreen;
};

}  // namespace Brackenhold::inline Engine
