/*
 * Turns a graphic's boxes, textures and polygons, given in its own units, into pixel quads on a
 * shared draw list. Box, Textured and Polygon build their corners through QuadAt, then set colours
 * or texture coordinates by corner index, and Add attaches the graphic's clip and material. A
 * rectangle's corners run from the lower left through the lower right, so indices 0 and 1 are its
 * bottom edge.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <utility>

namespace Brackenhold::inline Engine {
namespace {

/// How far, in pixels, a quad's size may be from its texture's for the two to count as equal.
constexpr float kSnapTolerance = 0.75f;

std::array<Vec2, 4> CornersOf(const Rect& rect) {
  return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

void SetUv(Quad& quad, const Rect& uv) {
  const auto corners = CornersOf(uv);
  // An image's first row is its top one.
  for (std::size_t i = 0; i < quad.size(); ++i) quad[i].uv = {corners[i].x, 1 - corners[i].y};
}

// With bounds from 10.3 to 30.6 and a texture 20 wide, the misfit is 0.3 and the corner rounds
// from 10.45 to 10, so the edges land on 10 and 30.
void SnapToPixels(Quad& quad, Vec2 size) {
  const Rect bounds = BoundsOf(quad);
  const Vec2 misfit = glm::abs(bounds.Size() - size);
  if (misfit.x > kSnapTolerance || misfit.y > kSnapTolerance) return;
  const Vec2 corner = glm::round(bounds.Center() - size / 2.0f);
  for (Vertex& vertex : quad) vertex.position = corner + size * glm::step(bounds.Center(), vertex.position);
}

}  // namespace

// The scale is read from _place because the parameter has been moved from, so _place must stay
// declared before _scale.
Painter::Painter(DrawList& list, Place place)
    : _list(list),
      _place(std::move(place)),
      _scale(std::max(glm::length(_place.toPixels.xAxis), glm::length(_place.toPixels.yAxis))) {}

// Compares bounding boxes, so a rotated rectangle may count as shown when only its box reaches the
// clip.
bool Painter::Shows(const Rect& rect) const {
  return BoundsOf(rect, _place.toPixels).Overlaps(_list.clips[_place.clip].bounds);
}

void Painter::Box(const RoundedBox& box, const BoxPaint& paint) {
  if (box.rect.Width() <= 0 || box.rect.Height() <= 0) return;
  const bool isPlain = _place.toPixels.IsUpright() && box.corners == Corners() && paint.outlineWidth == 0 &&
                       paint.lipDepth == 0 && paint.softness == 0;
  const float scale = Scale();
  // Radii fit the height left above the lip: a 40 by 20 box with a lip of 4 allows 8 units, or 16
  // pixels at scale 2.
  const Vertex style{
      .radii = box.corners.FittedTo(box.rect.Size() - Vec2(0, paint.lipDepth), scale),
      .outlineWidth = paint.outlineWidth * scale,
      .lipDepth = paint.lipDepth * scale,
      .edge = std::max(paint.softness * scale, 1.0f),
      .feature = static_cast<float>(isPlain ? kFlatColor : kRounded),
      .color = Tinted(paint.top),
      .outlineColor = Tinted(paint.outlineColor),
      .lipColor = Tinted(paint.lipColor),
  };
  const Pixel bottom = Tinted(paint.bottom);
  if (style.color.a == 0 && bottom.a == 0 && style.outlineColor.a == 0 && style.lipColor.a == 0) return;

  // The edge fades out on both sides of the outline, so the quad reaches a little beyond it.
  const Vec2 margin(isPlain ? 0 : style.edge / 2 / scale);
  // The frame stays the box without its margin, so offsets out there exceed the half size.
  Quad quad = QuadAt(CornersOf({box.rect.min - margin, box.rect.max + margin}), box.rect, style);
  quad[0].color = quad[1].color = bottom;
  Add(quad);
}

void Painter::Textured(const Rect& rect, const SharedTexture& texture, Color color, const Rect& uv) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  Quad quad = QuadAt(CornersOf(rect), _place.rect, {.feature = kTextured, .color = Tinted(color)});
  SetUv(quad, uv);
  if (_place.toPixels.IsUpright() && uv == kWholeTexture) SnapToPixels(quad, texture->Size());
  if (quad[0].color.a > 0) Add(quad, texture);
}

void Painter::Polygon(const std::array<MeshVertex, 4>& corners, const SharedTexture& texture) {
  Quad quad = QuadAt({corners[0].position, corners[1].position, corners[2].position, corners[3].position}, _place.rect,
                     {.feature = static_cast<float>(texture ? kTextured : kFlatColor)});
  for (std::size_t i = 0; i < quad.size(); ++i) quad[i].color = Tinted(corners[i].color);
  // Coordinates go by index: the first corner gets the image's lower left.
  SetUv(quad, kWholeTexture);
  Add(quad, texture);
}

// Only positions take the full transform; offsets and half sizes are just scaled, so they keep to
// the graphic's own axes when it is rotated.
Quad Painter::QuadAt(const std::array<Vec2, 4>& points, const Rect& frame, const Vertex& style) const {
  Quad quad{style, style, style, style};
  for (std::size_t i = 0; i < quad.size(); ++i) {
    quad[i].position = _place.toPixels.Apply(points[i]);
    quad[i].offset = (points[i] - frame.Center()) * Scale();
    quad[i].halfSize = frame.Size() * (Scale() / 2);
  }
  return quad;
}

void Painter::Add(const Quad& quad, const SharedTexture& texture) {
  _list.Add(quad, _place.clip, texture, _place.material);
}

}  // namespace Brackenhold::inline Engine
