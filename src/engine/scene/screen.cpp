#include "engine/scene/screen.h"

#include <utility>

#include "engine/core/per_run.h"
#include "engine/scene/stage.h"

namespace Brackenhold::inline Engine {
namespace {

struct ScreenState {
  Vec2 pixelSize{468, 1013};
  Insets unsafe;
  int targetFrameRate = 60;
  bool redrawRequested = true;
  bool unhurriedRedrawRequested = false;
  std::uint64_t redrawRequests = 0;
};

PerRun<ScreenState> state;

}  // namespace

Vec2 Screen::PixelSize() { return state->pixelSize; }

Vec2 Screen::CanvasSize() { return {kCanvasWidth, PixelSize().y / PixelsPerUnit()}; }

float Screen::PixelsPerUnit() { return std::min(PixelSize().x / kCanvasWidth, PixelSize().y / kMinCanvasHeight); }

Rect Screen::CanvasInPixels() {
  const float bar = (PixelSize().x - kCanvasWidth * PixelsPerUnit()) / 2;
  return {{bar, 0}, {PixelSize().x - bar, PixelSize().y}};
}

Vec2 Screen::PixelToCanvas(Vec2 pixel) { return (pixel - CanvasInPixels().min) / PixelsPerUnit(); }

Vec2 Screen::CanvasToPixel(Vec2 point) { return point * PixelsPerUnit() + CanvasInPixels().min; }

Rect Screen::SafeArea() {
  const Insets& unsafe = state->unsafe;
  return {glm::max(PixelToCanvas({unsafe.left, unsafe.bottom}), Vec2(0)),
          glm::min(PixelToCanvas(PixelSize() - Vec2(unsafe.right, unsafe.top)), CanvasSize())};
}

void Screen::Resize(Vec2 pixelSize, Insets unsafe) {
  state->pixelSize = glm::max(pixelSize, Vec2(1));
  state->unsafe = unsafe;
  Stage::Get().Top().SetSize(CanvasSize());
  RequestRedraw();
}

int Screen::TargetFrameRate() { return state->targetFrameRate; }

void Screen::SetTargetFrameRate(int framesPerSecond) { state->targetFrameRate = std::max(framesPerSecond, 1); }

void Screen::RequestRedraw() {
  state->redrawRequested = true;
  ++state->redrawRequests;
}

void Screen::RequestUnhurriedRedraw() { state->unhurriedRedrawRequested = true; }

bool Screen::IsRedrawRequested() { return state->redrawRequested; }

bool Screen::IsUnhurriedRedrawRequested() { return state->unhurriedRedrawRequested; }

std::uint64_t Screen::RedrawRequests() { return state->redrawRequests; }

bool Screen::TakeRedrawRequest() {
  const bool unhurried = std::exchange(state->unhurriedRedrawRequested, false);
  return std::exchange(state->redrawRequested, false) || unhurried;
}

}  // namespace Brackenhold::inline Engine
