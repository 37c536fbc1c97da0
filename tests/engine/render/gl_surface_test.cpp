// A surface that draws into the window's own buffer redraws only what changed in it, and must leave the same picture
// as one that keeps a picture of its own.
#include "engine/render/gl/gl_surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <gtest/gtest.h>

#include <vector>

namespace Brackenhold::Testing {
namespace {

constexpr PixelSize kSize{64, 48};

/// A current OpenGL ES 3 context drawing into a buffer of its own that keeps its picture, as such a window does.
class BufferContext {
 public:
  BufferContext() {
    _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    eglInitialize(_display, nullptr, nullptr);
    constexpr EGLint kConfig[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES3_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(_display, kConfig, &config, 1, &count);
    const EGLint size[] = {EGL_WIDTH, kSize.x, EGL_HEIGHT, kSize.y, EGL_NONE};
    _buffer = eglCreatePbufferSurface(_display, config, size);
    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, kVersion);
    isCurrent = count == 1 && eglMakeCurrent(_display, _buffer, _buffer, _context);
  }
  BufferContext(const BufferContext&) = delete;
  BufferContext& operator=(const BufferContext&) = delete;
  ~BufferContext() {
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_display, _context);
    eglDestroySurface(_display, _buffer);
  }

  bool isCurrent = false;

 private:
  EGLDisplay _display = EGL_NO_DISPLAY;
  EGLSurface _buffer = EGL_NO_SURFACE;
  EGLContext _context = EGL_NO_CONTEXT;
};

struct Square {
  Rect area;
  Pixel color;
};

DrawList FrameOf(const std::vector<Square>& squares) {
  DrawList frame{.size = kSize, .background = Color{0.2f, 0.4f, 0.6f, 1}};
  frame.clips.push_back({.bounds = {{0, 0}, kSize}});
  for (const Square& square : squares) {
    Quad quad;
    const std::array corners{square.area.min, Vec2(square.area.max.x, square.area.min.y), square.area.max,
                             Vec2(square.area.min.x, square.area.max.y)};
    for (std::size_t corner = 0; corner < quad.size(); ++corner) {
      quad[corner].position = corners[corner];
      quad[corner].color = square.color;
    }
    frame.Add(quad, 0, nullptr, nullptr);
  }
  return frame;
}

std::vector<Pixel> PixelsOf(const Image& image) {
  const Pixel* first = reinterpret_cast<const Pixel*>(image.Data());
  return {first, first + static_cast<std::ptrdiff_t>(image.Size().x) * image.Size().y};
}

TEST(GlSurfaceTest, DrawingIntoTheWindowRedrawsWhatChangedAndKeepsTheRest) {
  const BufferContext context;
  ASSERT_TRUE(context.isCurrent);
  const Square red{{{4, 4}, {20, 20}}, {255, 0, 0, 255}};
  const Square movedRed{{{30, 10}, {46, 26}}, {255, 0, 0, 255}};
  const Square blue{{{50, 36}, {60, 44}}, {0, 0, 255, 255}};
  const std::vector<DrawList> frames{FrameOf({red}), FrameOf({movedRed}), FrameOf({movedRed, blue})};

  // Each drawn whole first: a surface sets up the context's drawing state for itself when it is made.
  std::vector<std::vector<Pixel>> wholes;
  for (const DrawList& frame : frames) {
    GlSurface whole;
    whole.Draw(frame);
    wholes.push_back(PixelsOf(whole.Read()));
  }

  GlSurface intoWindow(GlSurface::Target::Window);
  EXPECT_TRUE(intoWindow.DrawsIntoWindow());
  intoWindow.DrawStraightToWindow(frames[0]);
  for (std::size_t index = 0; index < frames.size(); ++index) {
    intoWindow.Draw(frames[index]);
    intoWindow.CopyToWindow(true);
    EXPECT_EQ(PixelsOf(intoWindow.Read()), wholes[index]) << "after frame " << index;
  }
  EXPECT_FALSE(intoWindow.Draw(frames.back())) << "an unchanged frame is not drawn again";
}

}  // namespace
}  // namespace Brackenhold::Testing
