#include "engine/ui/renderer.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/render/material_rest.h"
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

/// Beyond this many graphics, drawing them again one by one saves little: the frame is built whole.
constexpr std::size_t kMostGraphicsRedrawn = 64;

/// Clip 0 is the canvas, and the masks' clips follow in their order.
std::size_t ClipOf(const DrawOrder::Placement& placement) { return placement.mask - DrawOrder::kNoMask; }

/// A graphic as a frame drew it: where, and which of the frame's quads are its.
struct DrawnGraphic {
  Graphic* graphic;
  DrawOrder::Placement placement;
  bool isDrawn;
  QuadRange quads;
};

/// A frame, with what it takes to draw some of its graphics again.
struct KeptFrame {
  DrawList list;
  /// In drawing order, so that their quads follow one another.
  std::vector<DrawnGraphic> graphics;
  /// The nodes whose move only a whole build follows: masks, whose clips move with them, and those scaled to
  /// nothing, whose subtrees it leaves out.
  std::vector<const Node*> wholeIfMoved;
  /// Whether its graphics are those of the tree and may be drawn again into it: not so for a snapshot, nor once the
  /// screen has gone on showing a frame made before a newer one that looked the same.
  bool isCurrent = false;

  void Clear() {
    list.Clear();
    graphics.clear();
    wholeIfMoved.clear();
    isCurrent = false;
  }
};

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
    std::vector<SharedTexture> textures = TexturesOf(_frame.list);
    std::swap(_frame, _aside);
    _aside.Clear();
    return textures;
  }

  const DrawList& Last() const { return _isLastShown ? _shown.list : _frame.list; }

  /// Hands the frame to the screen with the areas where it differs from the one the screen shows, unless it looks
  /// the same. This is the frame's one comparison: the back end draws only those areas.
  void Present(RenderBackend& backend) {
    const std::vector<Rect> changed = ChangedAreas(_shown.list, _frame.list);
    if (changed.empty()) {
      // What the frame shows is older than the tree: what changed unseen, or went away, is not in it.
      _shown.isCurrent = false;
      return;
    }
    backend.Present(_frame.list, changed);
    KeepAsShown();
  }

  /// Where the frame on screen is the tree's and only the parts in `redraw` changed, draws those graphics again into
  /// it and presents it with its animated materials' new time: a frame whose one motion is a breath, a pulse or a
  /// shine neither walks the tree nor compares every quad. False, changing nothing on screen, where only a whole build
  /// can make the frame.
  bool Patch(const Screen::Redraw& redraw, RenderBackend& backend) {
    if (redraw.isWhole || !_shown.isCurrent || !FindRedrawn(redraw)) return false;
    _isSnapshot = false;
    _redrawn.Clear();
    _redrawn.clips = _shown.list.clips;
    _places.clear();
    for (const std::size_t index : _redrawnGraphics) {
      DrawnGraphic& drawn = _shown.graphics[index];
      drawn.placement.toWorld = drawn.graphic->GetNode().WorldTransform();
      // A node scaled to nothing hides its subtree, which a whole build leaves out.
      if (drawn.placement.toWorld.Determinant() == 0) return Forget();
      const std::size_t first = _redrawn.quads.size();
      Draw(_redrawn, drawn);
      if (_redrawn.quads.size() - first != drawn.quads.count) return Forget();
      _places.push_back(drawn.quads);
    }
    _redrawn.time = static_cast<float>(Time::UnscaledElapsed());
    const std::optional<std::vector<Rect>> changed = ReplaceQuads(_shown.list, _redrawn, _places);
    if (!changed) return Forget();
    NoteWhenAnimatedMoves(_shown.list);
    _isLastShown = true;
    ++_count;
    ++_patched;
    if (!changed->empty()) backend.Present(_shown.list, *changed);
    return true;
  }

  Image Capture(RenderBackend& backend) {
    Image picture = backend.Capture(_frame.list, ChangedAreas(_shown.list, _frame.list));
    KeepAsShown();
    return picture;
  }
  std::int64_t Count() const { return _count; }
  std::int64_t Patched() const { return _patched; }
  /// When an animated material on screen next moves, on the clock of `Time::UnscaledElapsed`: at once while one
  /// moves, infinite when none is drawn.
  double AnimatedMovesAt() const { return _animatedMovesAt; }

 private:
  const DrawList& Make(bool isSnapshot) {
    _isLastShown = false;
    Fill(Scenes::Everything(), isSnapshot);
    NoteWhenAnimatedMoves(_frame.list);
    return _frame.list;
  }

  /// An animated material that moves looks otherwise in every frame, and one that rests once it moves again.
  void NoteWhenAnimatedMoves(const DrawList& frame) {
    double rest = std::numeric_limits<double>::infinity();
    for (const Batch& batch : frame.batches) {
      if (batch.IsAnimated()) rest = std::min(rest, SecondsAtRest(*batch.material, frame.time));
    }
    _animatedMovesAt = frame.time + rest;
  }

  /// Draws the tree under `top` into `_frame`.
  void Fill(const Node& top, bool isSnapshot) {
    const Rect canvas = Screen::CanvasInPixels();
    _canvasScale = Screen::PixelsPerUnit();
    _canvasToPixels = {{_canvasScale, 0}, {0, _canvasScale}, canvas.min};
    _isSnapshot = isSnapshot;
    _order.Collect(top);
    _frame.Clear();
    DrawList& list = _frame.list;
    list.size = Screen::PixelSize();
    list.time = static_cast<float>(Time::UnscaledElapsed());
    list.clips.push_back({.bounds = canvas});
    for (const auto& mask : _order.Masks()) AddClip(mask);
    _frame.wholeIfMoved.insert(_frame.wholeIfMoved.end(), _order.Flattened().begin(), _order.Flattened().end());
    for (const auto& placed : _order.Graphics()) {
      DrawnGraphic& drawn = _frame.graphics.emplace_back(placed.graphic, placed.placement, placed.isDrawn,
                                                         QuadRange{.first = list.quads.size()});
      Draw(list, drawn);
      drawn.quads.count = list.quads.size() - drawn.quads.first;
    }
    _frame.isCurrent = !isSnapshot;
  }

  /// The graphics of the shown frame that the parts in `redraw` draw, into `_redrawnGraphics`. False where one of
  /// them is not in the frame, they are too many to be worth it, or the move is one that only a whole build follows.
  bool FindRedrawn(const Screen::Redraw& redraw) {
    const auto isMoved = [&redraw](const Node* node) {
      return std::ranges::any_of(redraw.movedNodes, [node](const Node* moved) { return node->IsInside(*moved); });
    };
    if (std::ranges::any_of(_shown.wholeIfMoved, isMoved)) return false;
    _parts.clear();
    for (const Component* changed : redraw.changedGraphics) {
      // A mask's shape may come from its node's graphic.
      if (FindEnabled<Mask>(changed->GetNode())) return false;
      _parts.push_back(changed);
    }
    for (const Node* moved : redraw.movedNodes) CollectGraphics(*moved);
    std::ranges::sort(_parts);
    _parts.erase(std::ranges::unique(_parts).begin(), _parts.end());
    if (_parts.size() > kMostGraphicsRedrawn) return false;
    _redrawnGraphics.clear();
    for (std::size_t index = 0; index < _shown.graphics.size(); ++index) {
      const Component* graphic = _shown.graphics[index].graphic;
      if (std::ranges::binary_search(_parts, graphic)) _redrawnGraphics.push_back(index);
    }
    return _redrawnGraphics.size() == _parts.size();
  }

  /// The graphics of the subtree, into `_parts`.
  void CollectGraphics(const Node& node) {
    for (const auto& component : node.Components()) {
      if (AsEnabled<Graphic>(*component)) _parts.push_back(component.get());
    }
    for (int index = 0; index < node.ChildCount(); ++index) {
      if (node.Child(index).IsActiveSelf()) CollectGraphics(node.Child(index));
    }
  }

  /// A patch that cannot be made leaves its graphics' placements behind: the frame is built whole.
  bool Forget() {
    _shown.isCurrent = false;
    return false;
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

  Painter PainterFor(DrawList& list, const Graphic& graphic, const DrawOrder::Placement& placement) {
    return {list,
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
    _frame.wholeIfMoved.push_back(&node);
    const Transform toPixels = _canvasToPixels * placed.placement.toWorld;
    Clip clip = _frame.list.clips[ClipOf(placed.placement)];
    clip.bounds = Intersection(clip.bounds, BoundsOf(node.LocalRect(), toPixels));
    // An upright rectangle needs only the bounds, which cost no work per pixel.
    Graphic* graphic = placed.mask->IsShaped() ? FindEnabled<Graphic>(node) : nullptr;
    if (graphic || !toPixels.IsUpright()) {
      clip.shape = ClipShape{.fromPixels = toPixels.Inverse(), .box = {.rect = node.LocalRect()}};
      if (graphic) graphic->ShapeMask(PainterFor(_frame.list, *graphic, placed.placement), *clip.shape);
    }
    _frame.list.clips.push_back(std::move(clip));
  }

  void Draw(DrawList& list, const DrawnGraphic& drawn) {
    if (!drawn.isDrawn || drawn.placement.opacity <= 0) return;
    Painter painter = PainterFor(list, *drawn.graphic, drawn.placement);
    // What the graphic asks for as it is drawn, a sharper raster later, is a picture of it alone.
    const Screen::Drawing drawing(*drawn.graphic);
    drawn.graphic->Draw(painter);
  }

  /// The frame just handed over becomes the one shown. The one it replaces lets go of its textures at once and keeps
  /// its memory for the next frame.
  void KeepAsShown() {
    std::swap(_shown, _frame);
    _frame.Clear();
    _isLastShown = true;
  }

  DrawOrder _order;
  KeptFrame _frame;
  KeptFrame _shown;
  /// Where a picture made for its textures only is drawn, so that `_frame` keeps what it holds.
  KeptFrame _aside;
  /// The graphics that a patch draws again, in order of their addresses and as indices into `_shown.graphics`, and
  /// their quads; kept to reuse their memory.
  std::vector<const Component*> _parts;
  std::vector<std::size_t> _redrawnGraphics;
  DrawList _redrawn;
  std::vector<QuadRange> _places;
  /// Whether the last frame built is in `_shown`.
  bool _isLastShown = false;
  Transform _canvasToPixels;
  float _canvasScale = 1;
  bool _isSnapshot = false;
  std::int64_t _count = 0;
  std::int64_t _patched = 0;
  double _animatedMovesAt = std::numeric_limits<double>::infinity();
};

PerRun<FrameBuilder> builder;
/// What the frame being drawn must draw again; kept to reuse its memory.
PerRun<Screen::Redraw> redrawn;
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

/// A screen readied unseen paints only this far into a frame: the screen behind it goes on with the rest of its own.
constexpr double kSecondsOfPaintingUnder = 0.0006;

RenderBackend& Backend() {
  if (!FindService<RenderBackend>()) Provide<RenderBackend>(std::make_shared<NullBackend>());
  return Service<RenderBackend>();
}

/// Paints textures ahead, taking each off the list once it is painted: at least a band of one, so that a slow
/// machine gets there too, and more until the frame is that far in.
void PaintSomeAhead(std::vector<SharedTexture>& textures, double secondsIntoFrame) {
  while (!textures.empty()) {
    if (textures.back()->PaintSomeAhead()) textures.pop_back();
    if (Time::SecondsIntoFrame() >= secondsIntoFrame) return;
  }
}

/// From the next frame on, a few a frame.
Routine PaintInTheNextFrames(std::vector<SharedTexture> textures) {
  while (!textures.empty()) {
    co_await NextFrame();
    PaintSomeAhead(textures, kSecondsOfPaintingUnder);
  }
}

}  // namespace

void Renderer::DrawIfRequested() {
  // The frame draws only what the animated materials shade, unless more changed.
  if (Time::UnscaledElapsed() >= builder->AnimatedMovesAt()) Screen::RequestRedrawOfAnimated();
  Screen::Redraw& redraw = *redrawn;
  if (!Screen::TakeRedrawRequest(redraw) || builder->Patch(redraw, Backend())) return;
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
    // Making the picture, a whole draw list, is its frame's step: the painting begins in the next.
    if (!ahead.textures->empty()) return false;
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

Routine Renderer::PaintAheadUnder(const Node& top) {
  if (!Backend().DrawsPresentedFrames()) return {};
  return PaintInTheNextFrames(builder->TexturesToPaintUnder(top));
}

Image Renderer::Screenshot() {
  builder->Build(true);
  return builder->Capture(Backend());
}

double Renderer::SecondsUntilAnimatedMoves() {
  return std::max(builder->AnimatedMovesAt() - Time::RealtimeSinceStartup(), 0.0);
}

std::int64_t Renderer::FramesDrawn() { return builder->Count(); }

std::int64_t Renderer::FramesPatched() { return builder->Patched(); }

const DrawList& Renderer::LastFrame() { return builder->Last(); }

int Renderer::TextureCount() { return static_cast<int>(textureCache->Count()); }

int Renderer::TexturesInUse() { return static_cast<int>(textureCache->HeldCount()); }

}  // namespace Brackenhold::inline Engine
