/*
 * Maps between window pixels and canvas units, and gathers requests for a new picture until a
 * frame takes them. The conversions all derive from the stored pixel size, so they follow a resize
 * at once. A request sets a flag and may name the part that changed; parts add up until they are
 * taken together or give way to a whole redraw.
 */
#include "engine/scene/screen.h"

#include <algorithm>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/scene/stage.h"

namespace Brackenhold::inline Engine {
namespace {

/// Beyond this many parts, drawing them again one by one saves little: the picture is made whole.
constexpr std::size_t kMostParts = 16;

struct ScreenState {
  // Until the first `Resize`, 468 / 1170 gives 0.4 pixels per unit, and so a canvas 2532.5 units
  // high.
  Vec2 pixelSize{468, 1013};
  Insets unsafe;
  int targetFrameRate = 60;
  bool redrawRequested = true;
  bool unhurriedRedrawRequested = false;
  std::uint64_t redrawRequests = 0;
  Screen::Redraw redraw;
  const Component* drawing = nullptr;
};

PerRun<ScreenState> state;

template <class T>
void AddPart(std::vector<const T*>& parts, const T& part) {
  Screen::Redraw& redraw = state->redraw;
  if (redraw.isWhole || std::ranges::find(parts, &part) != parts.end()) return;
  // The limit counts both lists together: with 16 parts noted, a 17th distinct one turns the
  // request whole.
  if (redraw.movedNodes.size() + redraw.changedGraphics.size() == kMostParts) {
    redraw.isWhole = true;
    return;
  }
  parts.push_back(&part);
}

/// An unhurried request is not counted: a frame tells by the count whether its own work asked for a picture now.
void NoteRequest(bool isUnhurried) {
  if (isUnhurried) {
    state->unhurriedRedrawRequested = true;
    return;
  }
  state->redrawRequested = true;
  ++state->redrawRequests;
}

}  // namespace

Vec2 Screen::PixelSize() { return state->pixelSize; }

Vec2 Screen::CanvasSize() { return {kCanvasWidth, PixelSize().y / PixelsPerUnit()}; }

// The tighter axis decides, so the canvas is never lower than `kMinCanvasHeight`. A 1000 by 1040
// window gives min(0.85, 0.5) = 0.5, which leaves side bars of (1000 - 585) / 2 = 207.5 pixels.
float Screen::PixelsPerUnit() { return std::min(PixelSize().x / kCanvasWidth, PixelSize().y / kMinCanvasHeight); }

Rect Screen::CanvasInPixels() {
  const float bar = (PixelSize().x - kCanvasWidth * PixelsPerUnit()) / 2;
  return {{bar, 0}, {PixelSize().x - bar, PixelSize().y}};
}

Vec2 Screen::PixelToCanvas(Vec2 pixel) { return (pixel - CanvasInPixels().min) / PixelsPerUnit(); }

Vec2 Screen::CanvasToPixel(Vec2 point) { return point * PixelsPerUnit() + CanvasInPixels().min; }

// Insets count from the window's edges, so a side bar can swallow one whole; the clamp then keeps
// the area within the canvas.
Rect Screen::SafeArea() {
  const Insets& unsafe = state->unsafe;
  return {glm::max(PixelToCanvas({unsafe.left, unsafe.bottom}), Vec2(0)),
          glm::min(PixelToCanvas(PixelSize() - Vec2(unsafe.right, unsafe.top)), CanvasSize())};
}

void Screen::Resize(Vec2 pixelSize, Insets unsafe) {
  // At least one pixel each way keeps `PixelsPerUnit` above zero, since the conversions divide by
  // it.
  state->pixelSize = glm::max(pixelSize, Vec2(1));
  state->unsafe = unsafe;
  Stage::Get().Top().SetSize(CanvasSize());
  RequestRedraw();
}

int Screen::TargetFrameRate() { return state->targetFrameRate; }

void Screen::SetTargetFrameRate(int framesPerSecond) { state->targetFrameRate = std::max(framesPerSecond, 1); }

void Screen::RequestRedraw() {
  NoteRequest(false);
  state->redraw.isWhole = true;
}

void Screen::RequestRedrawOfMoved(const Node& node) {
  NoteRequest(false);
  AddPart(state->redraw.movedNodes, node);
}

void Screen::RequestRedrawOfGraphic(const Component& graphic) {
  NoteRequest(false);
  AddPart(state->redraw.changedGraphics, graphic);
}

// Animated materials are drawn again in every picture, so the request names no part.
void Screen::RequestRedrawOfAnimated() { NoteRequest(false); }

void Screen::RequestRedrawOfDrawn(bool isUnhurried) {
  NoteRequest(isUnhurried);
  if (state->drawing) {
    AddPart(state->redraw.changedGraphics, *state->drawing);
  } else {
    state->redraw.isWhole = true;
  }
}

Screen::Drawing::Drawing(const Component& graphic) { state->drawing = &graphic; }

// Clears the name instead of restoring an earlier one, so drawings must not nest.
Screen::Drawing::~Drawing() { state->drawing = nullptr; }

bool Screen::IsRedrawRequested() { return state->redrawRequested; }

bool Screen::IsUnhurriedRedrawRequested() { return state->unhurriedRedrawRequested; }

std::uint64_t Screen::RedrawRequests() { return state->redrawRequests; }

bool Screen::TakeRedrawRequest(Redraw& redraw) {
  // Taken before the test below, so that one picture answers both kinds of request and neither
  // lingers.
  const bool unhurried = std::exchange(state->unhurriedRedrawRequested, false);
  if (!std::exchange(state->redrawRequested, false) && !unhurried) return false;
  redraw.movedNodes.clear();
  redraw.changedGraphics.clear();
  // The caller's emptied lists come back in exchange, so their memory serves the next requests;
  // its old `isWhole` comes along and must be reset.
  std::swap(redraw, state->redraw);
  state->redraw.isWhole = false;
  return true;
}

}  // namespace Brackenhold::inline Engine
