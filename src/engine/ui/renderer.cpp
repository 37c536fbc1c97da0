#include "engine/ui/renderer.h"

#include <utility>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/render/null_backend.h"
#include "engine/render/painter.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/enabled_components.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace Brackenhold::inline Engine {
namespace {

/// Clip 0 is the canvas, and the masks' clips follow in their order.
std::size_t ClipOf(const DrawOrder::Placement& placement) { return placement.mask - DrawOrder::kNoMask; }

class FrameBuilder {
 public:
  const DrawList& Build(bool isSnapshot) {
    const Rect canvas = Screen::CanvasInPixels();
    _canvasScale = Screen::PixelsPerUnit();
    _canvasToPixels = {{_canvasScale, 0}, {0, _canvasScale}, canvas.min};
    _isSnapshot = isSnapshot;
    ++_count;

    _order.Collect(Scenes::Everything());
    _isLastShown = false;
    _frame.Clear();
    _frame.size = Screen::PixelSize();
    _frame.time = static_cast<float>(Time::UnscaledElapsed());
    _frame.clips.push_back({.bounds = canvas});
    for (const auto& mask : _order.Masks()) AddClip(mask);
    for (const auto& graphic : _order.Graphics()) Draw(graphic);
    if (std::ranges::any_of(_frame.batches, &Batch::IsAnimated)) Screen::RequestRedraw();
    return _frame;
  }

  const DrawList& Last() const { return _isLastShown ? _shown : _frame; }

  /// Hands the frame to the screen with the areas where it differs from the one the screen shows, unless it looks
  /// the same. This is the frame's one comparison: the back end draws only those areas.
  void Present(RenderBackend& backend) {
    const std::vector<Rect> changed = ChangedAreas(_shown, _frame);
    if (changed.empty()) return;
    backend.Present(_frame, changed);
    KeepAsShown();
  }

  Image Capture(RenderBackend& backend) {
    Image picture = backend.Capture(_frame, ChangedAreas(_shown, _frame));
    KeepAsShown();
    return picture;
  }
  std::int64_t Count() const { return _count; }

 private:
  Painter PainterFor(const Graphic& graphic, const DrawOrder::Placement& placement) {
    return {_frame,
            {.toPixels = _canvasToPixels * placement.toWorld,
             .rect = graphic.GetNode().LocalRect(),
             .tint = graphic.Tint() * Color::White().WithAlpha(placement.opacity),
             .clip = ClipOf(placement),
             .material = graphic.GetMaterial(),
             .canvasScale = _canvasScale,
             .isSnapshot = _isSnapshot}};
  }

  void AddClip(const DrawOrder::PlacedMask& placed) {
    const Node& node = placed.mask->GetNode();
    const Transform toPixels = _canvasToPixels * placed.placement.toWorld;
    Clip clip = _frame.clips[ClipOf(placed.placement)];
    clip.bounds = Intersection(clip.bounds, BoundsOf(node.LocalRect(), toPixels));
    // An upright rectangle needs only the bounds, which cost no work per pixel.
    Graphic* graphic = placed.mask->IsShaped() ? FindEnabled<Graphic>(node) : nullptr;
    if (graphic || !toPixels.IsUpright()) {
      clip.shape = ClipShape{.fromPixels = toPixels.Inverse(), .box = {.rect = node.LocalRect()}};
      if (graphic) graphic->ShapeMask(PainterFor(*graphic, placed.placement), *clip.shape);
    }
    _frame.clips.push_back(std::move(clip));
  }

  void Draw(const DrawOrder::PlacedGraphic& placed) {
    if (!placed.isDrawn || placed.placement.opacity <= 0) return;
    Painter painter = PainterFor(*placed.graphic, placed.placement);
    placed.graphic->Draw(painter);
  }

  /// The frame just handed over becomes the one shown. The one it replaces lets go of its textures at once and keeps
  /// its memory for the next frame.
  void KeepAsShown() {
    std::swap(_shown, _frame);
    _frame.Clear();
    _isLastShown = true;
  }

  DrawOrder _order;
  DrawList _frame;
  DrawList _shown;
  /// Whether the last frame built is in `_shown`.
  bool _isLastShown = false;
  Transform _canvasToPixels;
  float _canvasScale = 1;
  bool _isSnapshot = false;
  std::int64_t _count = 0;
};

PerRun<FrameBuilder> builder;

RenderBackend& Backend() {
  if (!FindService<RenderBackend>()) Provide<RenderBackend>(std::make_shared<NullBackend>());
  return Service<RenderBackend>();
}

}  // namespace

void Renderer::DrawIfRequested() {
  if (!Screen::TakeRedrawRequest()) return;
  builder->Build(false);
  builder->Present(Backend());
}

void Renderer::UseSpareTime() {
  if (RenderBackend* backend = FindService<RenderBackend>()) {
    backend->PrepareAhead(1.0 / Screen::TargetFrameRate() - Time::SecondsIntoFrame());
  }
}

Image Renderer::Screenshot() {
  builder->Build(true);
  return builder->Capture(Backend());
}

std::int64_t Renderer::FramesDrawn() { return builder->Count(); }

const DrawList& Renderer::LastFrame() { return builder->Last(); }

int Renderer::TextureCount() { return static_cast<int>(textureCache->Count()); }

int Renderer::TexturesInUse() { return static_cast<int>(textureCache->HeldCount()); }

}  // namespace Brackenhold::inline Engine
