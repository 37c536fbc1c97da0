// The window in pixels and the canvas in units. Both have their origin at the bottom left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

class Component;
class Node;

namespace Screen {

inline constexpr float kCanvasWidth = 1170;
inline constexpr float kDesignHeight = 2532;
/// 9:16. A wider window shows a canvas of this height with bars at its sides.
inline constexpr float kMinCanvasHeight = 2080;

Vec2 PixelSize();
Vec2 CanvasSize();
float PixelsPerUnit();
/// Where the canvas lies in the window.
Rect CanvasInPixels();
Vec2 PixelToCanvas(Vec2 pixel);
Vec2 CanvasToPixel(Vec2 point);

/// The part of the canvas that no notch or system bar covers, in canvas units.
Rect SafeArea();

/// For the platform. The insets are pixels.
void Resize(Vec2 pixelSize, Insets unsafe = {});

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

/// Whatever changes the picture asks for a new one; a frame without a request draws nothing.
void RequestRedraw();
/// Asks for a new picture in which only the subtree of `node`, which moved, scaled or turned, may look otherwise.
void RequestRedrawOfMoved(const Node& node);
/// Asks for a new picture in which only `graphic` may look otherwise.
void RequestRedrawOfGraphic(const Component& graphic);
/// Asks for a new picture in which only what an animated material shades may look otherwise, since its time moved.
void RequestRedrawOfAnimated();
/// For what a graphic asks while it is drawn: a new picture in which only it may look otherwise; outside a drawing,
/// a new picture. An unhurried one may wait as long as a decorative loop's next frame, as a sharper raster for what
/// is still changing size does: while it changes, its motion brings the frames.
void RequestRedrawOfDrawn(bool isUnhurried = false);

/// Names the graphic being drawn for as long as this lives.
class Drawing {
 public:
  explicit Drawing(const Component& graphic);
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing();
};

/// What the new picture must draw again: everything, or only the subtrees of the nodes that moved and the graphics
/// that changed, besides what animated materials shade. A part that goes away, or goes out of sight, asks for
/// everything, so the parts named are alive.
struct Redraw {
  bool isWhole = true;
  std::vector<const Node*> movedNodes;
  std::vector<const Component*> changedGraphics;
};

bool IsRedrawRequested();
bool IsUnhurriedRedrawRequested();
/// How many times a new picture was asked for so far: a frame's work tells by it whether it asked for one itself or
/// one was asked for before it, as the last frame's drawing does for a raster still coming to rest.
std::uint64_t RedrawRequests();
/// Takes either request, with what the picture must draw again; false without one.
bool TakeRedrawRequest(Redraw& redraw);

}  // namespace Screen
}  // namespace Brackenhold::inline Engine
