// The portrait window that stands in for the phone's screen.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_surface.h"
#include "engine/render/render_backend.h"

struct SDL_Rect;
struct SDL_Surface;

namespace Brackenhold::Platform::Desktop {

/// Caps the threads that a driver drawing on the processor draws with, unless the player chose their number; other
/// drivers read no such setting. Before the first OpenGL context is made, as the window does.
void LimitSoftwareDrawingThreads();

class Window final : public RenderBackend {
 public:
  /// Opens as tall as the screen comfortably allows. Throws std::runtime_error without a display or OpenGL ES 3.
  explicit Window(const std::string& title);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() override;

  /// For the task bar and the window's corner; it may come after the window is shown.
  void SetIcon(Image icon) const;

  Vec2 SizeInPixels() const;
  /// From the desktop's coordinates, which run down from the top left and may be coarser than pixels.
  Vec2 ToPixel(int x, int y) const;
  /// Tells the desktop's input method where text is being entered.
  void PlaceTextEntry(const Rect& pixels) const;

  /// Brings the window back from the task bar and in front of others.
  void Raise() const;
  /// Shows the last frame again, after the desktop has lost it.
  void Repaint();

  void Present(const DrawList& frame, std::span<const Rect> changed) override;
  Image Capture(const DrawList& frame, std::span<const Rect> changed) override;
  void PrepareAhead(double seconds) override { _surface.PrepareAhead(seconds); }

 private:
  struct Video;

  Vec2 PixelsPerPoint() const;
  void Show(bool onlyWhatChanged);
  /// Copies the picture's pixels into the window's own, where the drawing is done on the processor.
  void HandOverPixels(bool onlyWhatChanged);
  /// Reads that area of the picture into the window's pixels, whose rows run down from the top.
  void CopyArea(const Rect& area, SDL_Surface& pixels);

  std::unique_ptr<Video> _video;
  GlSurface _surface;
  /// Kept to reuse their memory.
  std::vector<std::uint8_t> _scratch;
  std::vector<SDL_Rect> _shownAreas;
};

}  // namespace Brackenhold::Platform::Desktop
