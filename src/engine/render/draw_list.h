// One frame as a back end takes it: quads in drawing order, grouped into batches.
// Everything here is in pixels from the lower left corner of the window.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/rounded_box.h"
#include "engine/render/texture.h"

namespace Brackenhold::inline Engine {

/// What a quad needs of the shader. A batch is drawn with only the parts that its quads need.
enum ShaderFeature : std::uint8_t { kFlatColor = 0, kRounded = 1, kTextured = 2, kMasked = 4 };

/// Has no padding, so that two frames can be compared byte by byte. Colours are premultiplied.
struct Vertex {
  Vec2 position{0};
  Vec2 uv{0};
  /// From the centre of the graphic's rectangle, along its own axes.
  Vec2 offset{0};
  Vec2 halfSize{1};
  Corners radii;
  float outlineWidth = 0;
  float lipDepth = 0;
  /// The width of the fading edge.
  float edge = 1;
  float feature = kFlatColor;
  Pixel color;
  Pixel outlineColor;
  Pixel lipColor;
};

/// Anticlockwise from the lower left. A triangle repeats its last vertex.
using Quad = std::array<Vertex, 4>;

/// Cuts to a rounded box, or to the alpha of a texture that is stretched over the box.
struct ClipShape {
  Transform fromPixels;
  RoundedBox box;
  SharedTexture texture;
};

struct Clip {
  Rect bounds;
  std::optional<ClipShape> shape;
};

struct Batch {
  std::size_t firstQuad = 0;
  std::size_t quadCount = 0;
  std::size_t clip = 0;
  SharedTexture texture;
  std::shared_ptr<const Material> material;
  std::uint8_t features = kFlatColor;
  bool hasLargeQuad = false;

  bool IsAnimated() const { return material && material->IsAnimated(); }
};

/// The smallest upright rectangle around a quad.
Rect BoundsOf(const Quad& quad);

struct DrawList {
  PixelSize size{0};
  Color background = Color::Black();
  /// Seconds, for animated materials.
  float time = 0;
  std::vector<Quad> quads;
  std::vector<Batch> batches;
  std::vector<Clip> clips;

  /// Keeps the memory, so that building a frame like the last one allocates nothing.
  void Clear();
  /// Leaves the quad out when it lies outside its clip.
  void Add(const Quad& quad, std::size_t clip, const SharedTexture& texture,
           const std::shared_ptr<const Material>& material);
};

/// Whether a quad from `first` on, unclipped by a shape and shaded by no material, covers `area` whole with an opaque
/// colour: what is drawn under it there does not show.
bool IsCovered(const DrawList& list, std::size_t first, const Rect& area);

/// The areas in which two frames may differ, few and apart from one another; none when they look the same.
std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after);

/// Quads of a frame, from `first` on.
struct QuadRange {
  std::size_t first = 0;
  std::size_t count = 0;
};

/// Puts the quads of `redrawn`, in their order, in place of those of `frame` in `places`, which run in order, and
/// returns the areas in which the frame, at a later time, now differs from what it was, as `ChangedAreas` would: an
/// animated batch's among them. Where a quad would fall into another batch than the one it replaces, only a whole
/// build makes the frame: then it leaves the frame as it was and returns nothing.
std::optional<std::vector<Rect>> ReplaceQuads(DrawList& frame, const DrawList& redrawn,
                                              std::span<const QuadRange> places);

/// Adds `area` to `areas`, joined with any that lie so close that one area costs less to draw than two.
void IncludeArea(std::vector<Rect>& areas, const Rect& area);

}  // namespace Brackenhold::inline Engine
