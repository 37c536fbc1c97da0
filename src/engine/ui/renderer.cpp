#include "engine/ui/renderer.h"

#include <algorithm>
#include <optional>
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
    ++_count;
    return Make(isSnapshot);
  }

  /// The frame that would be drawn now, not counted as built: for its textures.
  std::vector<SharedTexture> TexturesToPaint() { return TexturesOf(Make(false)); }

  /// The picture that the subtree under `top` would make if it were shown whole, made aside from the frames.
  std::vector<SharedTexture> TexturesToPaintUnder(const Node& top) {
    std::swap(_frame, _aside);
    Fill(top, false);
    std::vector<SharedTexture> textures = TexturesOf(_frame);
    std::swap(_frame, _aside);
    _aside.Clear();
    return textures;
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
  const DrawList& Make(bool isSnapshot) {
    _isLastShown = false;
    Fill(Scenes::Everything(), isSnapshot);
    if (std::ranges::any_of(_frame.batches, &Batch::IsAnimated)) Screen::RequestRedraw();
    return _frame;
  }

  /// Draws the tree under `top` into `_frame`.
  void Fill(const Node& top, bool isSnapshot) {
    const Rect canvas = Screen::CanvasInPixels();
    _canvasScale = Screen::PixelsPerUnit();
    _canvasToPixels = {{_canvasScale, 0}, {0, _canvasScale}, canvas.min};
    _isSnapshot = isSnapshot;
    _order.Collect(top);
    _frame.Clear();
    _frame.size = Screen::PixelSize();
    _frame.time = static_cast<float>(Time::UnscaledElapsed());
    _frame.clips.push_back({.bounds = canvas});
    for (const auto& mask : _order.Masks()) AddClip(mask);
    for (const auto& graphic : _order.Graphics()) Draw(graphic);
  }

  /// Those that no back end has painted, each once.
  static std::vector<SharedTexture> TexturesOf(const DrawList& frame) {
    std::vector<SharedTexture> textures;
    const auto add = [&textures](const SharedTexture& texture) {
      if (texture && texture->NeedsPainting() && std::ranges::find(textures, texture) == textures.end())
        textures.push_back(texture);
    };
    for (const Batch& batch : frame.batches) {
      add(batch.texture);
      if (!batch.material) continue;
      for (const auto& [name, value] : batch.material->GetProperties()) {
        if (const auto* texture = std::get_if<SharedTexture>(&value)) add(*texture);
      }
    }
    for (const Clip& clip : frame.clips) {
      if (clip.shape) add(clip.shape->texture);
    }
    return textures;
  }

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
  /// Where a picture made for its textures only is drawn, so that `_frame` keeps what it holds.
  DrawList _aside;
  /// Whether the last frame built is in `_shown`.
  bool _isLastShown = false;
  Transform _canvasToPixels;
  float _canvasScale = 1;
  bool _isSnapshot = false;
  std::int64_t _count = 0;
};

PerRun<FrameBuilder> builder;
/// A readying scene's first picture, once made: the textures of it that are still to be painted.
struct PaintingAhead {
  int scene = 0;
  int framesWaited = 0;
  std::optional<std::vector<SharedTexture>> textures;
};
PerRun<PaintingAhead> paintingAhead;

/// A frame makes the picture to paint for only while it has that much room, unless it has waited this many frames
/// for one, and paints until it has spent the time of painting.
constexpr double kSecondsBeforeMaking = 0.001;
constexpr int kMostFramesWaited = 10;
constexpr double kSecondsOfPainting = 0.0012;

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

bool Renderer::PaintAhead() {
  if (!Backend().DrawsPresentedFrames()) return true;
  PaintingAhead& ahead = *paintingAhead;
  // A scene loaded while another readied takes its place.
  if (ahead.scene != Scenes::Active().id) ahead = {.scene = Scenes::Active().id};
  if (!ahead.textures) {
    if (Time::SecondsIntoFrame() > kSecondsBeforeMaking && ++ahead.framesWaited < kMostFramesWaited) return false;
    ahead.textures = builder->TexturesToPaint();
  }
  std::vector<SharedTexture>& textures = *ahead.textures;
  // The picture is shown in a frame that has nothing to paint, so that showing is all that frame does.
  if (textures.empty()) {
    ahead = {};
    return true;
  }
  PaintSomeAhead(textures, kSecondsOfPainting);
  return false;
}

std::vector<SharedTexture> Renderer::TexturesToPaintUnder(const Node& top) {
  if (!Backend().DrawsPresentedFrames()) return {};
  return builder->TexturesToPaintUnder(top);
}

// At least one a frame, so that a slow machine gets there too.
void Renderer::PaintSomeAhead(std::vector<SharedTexture>& textures, double secondsIntoFrame) {
  while (!textures.empty()) {
    textures.back()->PaintAhead();
    textures.pop_back();
    if (Time::SecondsIntoFrame() >= secondsIntoFrame) return;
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
