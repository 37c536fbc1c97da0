#include "platform/desktop/window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "engine/scene/screen.h"

namespace Brackenhold::Platform::Desktop {
namespace {

/// Leaves room for the title bar.
constexpr float kShareOfScreenHeight = 0.92f;
constexpr float kTallestHeight = 1266;
/// On a low screen the window takes the widest shape the game supports, to keep its text readable.
constexpr float kNarrowestWidth = 420;
constexpr PixelSize kSmallestSize{234, 416};

template <class T>
T Require(T result, std::string_view step) {
  if (!result) throw std::runtime_error(fmt::format("Cannot {}: {}", step, SDL_GetError()));
  return result;
}

PixelSize SizeThatFitsScreen() {
  SDL_Rect screen{};
  Require(SDL_GetDisplayUsableBounds(0, &screen) == 0, "find the screen");
  const float height = std::min(static_cast<float>(screen.h) * kShareOfScreenHeight, kTallestHeight);
  return glm::round(Vec2(std::clamp(kNarrowestWidth, height * Screen::kCanvasWidth / Screen::kDesignHeight,
                                    height * Screen::kCanvasWidth / Screen::kMinCanvasHeight),
                         height));
}

/// How the window's pixels hold their bytes, where a picture can hold them likewise. The fourth byte is alpha or
/// unused: either way the window shows the picture's, which is opaque.
std::optional<GlSurface::ByteOrder> ByteOrderOf(const SDL_Surface& pixels) {
  constexpr bool kLittleEndian = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  const Uint32 format = pixels.format->format;
  if (format == SDL_PIXELFORMAT_RGBA32 ||
      format == (kLittleEndian ? SDL_PIXELFORMAT_XBGR8888 : SDL_PIXELFORMAT_RGBX8888)) {
    return GlSurface::ByteOrder::RedFirst;
  }
  if (format == SDL_PIXELFORMAT_BGRA32 ||
      format == (kLittleEndian ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGRX8888)) {
    return GlSurface::ByteOrder::BlueFirst;
  }
  return std::nullopt;
}

/// Turns the rows of that part of the pixels upside down, each row through `row` whole.
void FlipRows(std::uint8_t* first, int pitch, int rowBytes, int rows, std::vector<std::uint8_t>& row) {
  row.resize(static_cast<std::size_t>(rowBytes));
  for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* upper = first + static_cast<std::ptrdiff_t>(top) * pitch;
    std::uint8_t* lower = first + static_cast<std::ptrdiff_t>(bottom) * pitch;
    std::memcpy(row.data(), upper, row.size());
    std::memcpy(upper, lower, row.size());
    std::memcpy(lower, row.data(), row.size());
  }
}

/// The software driver draws with a thread for each core, and every frame wakes them all, each of them three times:
/// where a frame redraws a button or a cell, as most do, the waking costs more than the drawing. Four draw a whole
/// window as soon as eight did.
constexpr unsigned kMostDrawingThreads = 4;

}  // namespace

void LimitSoftwareDrawingThreads() {
  if (std::thread::hardware_concurrency() <= kMostDrawingThreads) return;
  setenv("LP_NUM_THREADS", std::to_string(kMostDrawingThreads).c_str(), /*overwrite=*/0);
}

/// The system's window and its OpenGL context, which is current for as long as this lives.
struct Window::Video {
  struct Subsystem {
    Subsystem() {
      SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
      SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
      SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
      SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
      // The window's pixels go straight to the display, never through a renderer of the library's own.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      LimitSoftwareDrawingThreads();
      Require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "open a window");
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    ~Subsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  };

  explicit Video(const std::string& title) {
    // Left to itself the library falls back on a driver that shows nothing, and the game would run unseen.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
      throw std::runtime_error("Cannot open a window: there is no display");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
      SDL_GL_SetAttribute(channel, 8);
    }
    const PixelSize size = SizeThatFitsScreen();
    window.reset(Require(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI),
                         "open a window"));
    context.reset(Require(SDL_GL_CreateContext(window.get()), "start OpenGL ES 3"));
    SDL_GL_SetSwapInterval(1);
    // Where the drawing is done on the processor, the picture is in memory already, and a swap would send all of it
    // to the display for the smallest change: the window takes only the pixels that changed instead.
    const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    handsOverPixels = renderer.find("llvmpipe") != renderer.npos || renderer.find("softpipe") != renderer.npos;
    if (handsOverPixels) {
      // The picture is read straight into the window's pixels where it can hold its bytes in their order.
      const SDL_Surface* pixels = SDL_GetWindowSurface(window.get());
      pictureOrder = (pixels ? ByteOrderOf(*pixels) : std::nullopt).value_or(GlSurface::ByteOrder::RedFirst);
      return;
    }
    // A window that keeps its picture across a swap is drawn into straight, only where the frame changed.
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    keepsPicture = surface != EGL_NO_SURFACE &&
                   eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE;
  }

  Subsystem subsystem;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
  std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
  bool keepsPicture = false;
  bool handsOverPixels = false;
  GlSurface::ByteOrder pictureOrder = GlSurface::ByteOrder::RedFirst;
};

Window::Window(const std::string& title)
    : _video(std::make_unique<Video>(title)),
      _surface(_video->keepsPicture ? GlSurface::Target::Window : GlSurface::Target::OwnPicture, _video->pictureOrder) {
  SDL_SetWindowMinimumSize(_video->window.get(), kSmallestSize.x, kSmallestSize.y);
  // Always on: letters typed outside a text field tap the on-screen keys.
  SDL_StartTextInput();
}

Window::~Window() = default;

void Window::SetIcon(Image icon) const {
  const PixelSize size = icon.Size();
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(icon.Data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(_video->window.get(), surface);
  SDL_FreeSurface(surface);
}

Vec2 Window::SizeInPixels() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(_video->window.get(), &size.x, &size.y);
  return size;
}

Vec2 Window::ToPixel(int x, int y) const {
  const Vec2 fromTop = (Vec2(x, y) + 0.5f) * PixelsPerPoint();
  return {fromTop.x, SizeInPixels().y - fromTop.y};
}

void Window::PlaceTextEntry(const Rect& pixels) const {
  const PixelSize corner = Vec2(pixels.min.x, SizeInPixels().y - pixels.max.y) / PixelsPerPoint();
  const PixelSize size = pixels.Size() / PixelsPerPoint();
  const SDL_Rect area{corner.x, corner.y, size.x, size.y};
  SDL_SetTextInputRect(&area);
}

void Window::Raise() const {
  SDL_RestoreWindow(_video->window.get());
  SDL_RaiseWindow(_video->window.get());
}

void Window::Repaint() { Show(false); }

void Window::Show(bool onlyWhatChanged) {
  if (_video->handsOverPixels) return HandOverPixels(onlyWhatChanged);
  _surface.CopyToWindow(onlyWhatChanged && _video->keepsPicture);
  SDL_GL_SwapWindow(_video->window.get());
}

void Window::HandOverPixels(bool onlyWhatChanged) {
  std::vector<Rect> areas = _surface.TakeChangedAreas();
  // The library makes the window's pixels anew after a resize; until the picture has the new size, it waits.
  SDL_Surface* pixels = SDL_GetWindowSurface(_video->window.get());
  const PixelSize size = _surface.Size();
  if (!pixels || pixels->w != size.x || pixels->h != size.y || (onlyWhatChanged && areas.empty())) return;
  if (!onlyWhatChanged) areas.assign(1, Rect{{0, 0}, size});
  _shownAreas.clear();
  for (const Rect& area : areas) {
    const PixelSize from = area.min;
    const PixelSize to = area.max;
    if (to.x <= from.x || to.y <= from.y) continue;
    CopyArea(area, *pixels);
    _shownAreas.push_back({from.x, size.y - to.y, to.x - from.x, to.y - from.y});
  }
  if (_shownAreas.empty()) return;
  SDL_UpdateWindowSurfaceRects(_video->window.get(), _shownAreas.data(), static_cast<int>(_shownAreas.size()));
}

void Window::CopyArea(const Rect& area, SDL_Surface& pixels) {
  const PixelSize from = area.min;
  const PixelSize to = area.max;
  const int width = to.x - from.x;
  const int rows = to.y - from.y;
  const int bytesPerPixel = pixels.format->BytesPerPixel;
  // The picture's rows run up from the bottom, the window's down from the top.
  auto* top = static_cast<std::uint8_t*>(pixels.pixels) + static_cast<std::ptrdiff_t>(pixels.h - to.y) * pixels.pitch +
              static_cast<std::ptrdiff_t>(from.x) * bytesPerPixel;
  if (ByteOrderOf(pixels) == _surface.Order() && pixels.pitch % bytesPerPixel == 0) {
    _surface.ReadArea(area, top, pixels.pitch / bytesPerPixel);
    FlipRows(top, pixels.pitch, width * bytesPerPixel, rows, _scratch);
    return;
  }
  const int rowBytes = width * 4;
  _scratch.resize(static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(rows));
  _surface.ReadArea(area, _scratch.data(), width);
  const Uint32 format =
      _surface.Order() == GlSurface::ByteOrder::BlueFirst ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* source = _scratch.data() + static_cast<std::ptrdiff_t>(rows - 1 - row) * rowBytes;
    SDL_ConvertPixels(width, 1, format, source, rowBytes, pixels.format->format,
                      top + static_cast<std::ptrdiff_t>(row) * pixels.pitch, pixels.pitch);
  }
}

void Window::Present(const DrawList& frame, std::span<const Rect> changed) {
  if (_video->handsOverPixels) {
    if (_surface.Draw(frame, changed)) HandOverPixels(true);
    return;
  }
  // The first frame is on screen the sooner for it.
  if (_surface.IsBlank()) {
    _surface.DrawStraightToWindow(frame);
    SDL_GL_SwapWindow(_video->window.get());
    return;
  }
  if (_surface.Draw(frame, changed)) Show(true);
}

Image Window::Capture(const DrawList& frame, std::span<const Rect> changed) {
  if (_surface.Draw(frame, changed)) Show(true);
  return _surface.Read();
}

Vec2 Window::PixelsPerPoint() const {
  PixelSize points;
  SDL_GetWindowSize(_video->window.get(), &points.x, &points.y);
  return SizeInPixels() / Vec2(points);
}

}  // namespace Brackenhold::Platform::Desktop
