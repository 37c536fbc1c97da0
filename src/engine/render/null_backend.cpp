#include "engine/render/null_backend.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/render/gl/gl_surface.h"

namespace Brackenhold::inline Engine {
namespace {

void Require(bool succeeded, const char* step) {
  if (!succeeded) throw std::runtime_error(fmt::format("Cannot draw off screen: {} (EGL {:#x})", step, eglGetError()));
}

/// The display stays open for the life of the process: closing it would unload the driver under its own threads.
EGLDisplay OpenDisplay() {
  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  Require(display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr), "no surfaceless display");
  return display;
}

/// An OpenGL ES 3 context that needs no display server.
class SurfacelessContext {
 public:
  SurfacelessContext() {
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    _context = eglCreateContext(_display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    Require(_context != EGL_NO_CONTEXT, "no OpenGL ES 3 context");
    MakeCurrent();
  }
  SurfacelessContext(const SurfacelessContext&) = delete;
  SurfacelessContext& operator=(const SurfacelessContext&) = delete;
  ~SurfacelessContext() {
    Release();
    eglDestroyContext(_display, _context);
  }

  void MakeCurrent() const {
    Require(eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context), "the context cannot be made current");
  }
  /// So that another thread may make it current.
  void Release() const { eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

 private:
  EGLDisplay _display = OpenDisplay();
  EGLContext _context = EGL_NO_CONTEXT;
};

}  // namespace

struct NullBackend::Offscreen {
  SurfacelessContext context;
  GlSurface surface;
};

NullBackend::NullBackend() = default;

NullBackend::~NullBackend() {
  if (!_offscreen) return;
  // Its surface is destroyed, or kept, in its own context.
  _offscreen->context.MakeCurrent();
  if (spare) return;
  _offscreen->context.Release();
  spare = _offscreen.release();
}

void NullBackend::Present(const DrawList& /*frame*/, std::span<const Rect> changed) {
  // Before the first capture there is no picture yet, and that capture draws it whole.
  if (!_offscreen) return;
  for (const Rect& area : changed) IncludeArea(_undrawn, area);
}

Image NullBackend::Capture(const DrawList& frame, std::span<const Rect> changed) {
  if (!_offscreen) TakeOffscreen(frame);
  // Each backend draws in its own context, whichever was made current last.
  _offscreen->context.MakeCurrent();
  for (const Rect& area : changed) IncludeArea(_undrawn, area);
  _offscreen->surface.Draw(frame, _undrawn);
  _undrawn.clear();
  return _offscreen->surface.Read();
}

void NullBackend::TakeOffscreen(const DrawList& frame) {
  if (!spare) {
    _offscreen = std::make_unique<Offscreen>();
    return;
  }
  _offscreen.reset(std::exchange(spare, nullptr));
  // Its picture is still the last game's.
  IncludeArea(_undrawn, Rect{{0, 0}, frame.size});
}

}  // namespace Brackenhold::inline Engine
