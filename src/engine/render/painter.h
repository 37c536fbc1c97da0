// What a graphic draws with. It takes lengths in the graphic's own space and adds quads to the frame.
#pragma once

#include <array>
#include <memory>

#include "engine/render/draw_list.h"

namespace Brackenhold::inline Engine {

struct BoxPaint {
  Color top;
  Color bottom;
  float outlineWidth = 0;
  Color outlineColor = Color::Clear();
  float lipDepth = 0;
  Color lipColor = Color::Clear();
  /// Widens the edge into a blur.
  float softness = 0;
};

struct MeshVertex {
  Vec2 position{0};
  Color color;
};

/// In texture coordinates (0, 0) is the lower left corner, as everywhere else.
inline constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

class Painter {
 public:
  /// Where and how one graphic appears.
  struct Place {
    Transform toPixels;
    /// The graphic's rectangle, to which a material's coordinates refer.
    Rect rect;
    /// Multiplies every colour.
    Color tint;
    std::size_t clip = 0;
    std::shared_ptr<const Material> material;
    /// Pixels to the unit, were no node scaled.
    float canvasScale = 1;
    /// The frame will be kept as a picture, so nothing may be left for later frames to sharpen.
    bool isSnapshot = false;
  };

  Painter(DrawList& list, Place place);

  /// Pixels to the unit as the graphic is shown now.
  float Scale() const { return _scale; }
  float CanvasScale() const { return _place.canvasScale; }
  bool IsSnapshot() const { return _place.isSnapshot; }
  /// Whether anything of `rect` can be seen.
  bool Shows(const Rect& rect) const;

  void Box(const RoundedBox& box, const BoxPaint& paint);
  /// A whole texture that is shown at its own size is moved onto the pixel grid, which keeps it sharp.
  void Textured(const Rect& rect, const SharedTexture& texture, Color color, const Rect& uv = kWholeTexture);
  /// Four corners in order around; without a texture it is filled. A triangle repeats its last corner.
  void Polygon(const std::array<MeshVertex, 4>& corners, const SharedTexture& texture = nullptr);

 private:
  Pixel Tinted(Color color) const { return Pixel::Premultiplied(color * _place.tint); }
  /// Copies of `style` at `points`, with offsets measured from the middle of `frame`.
  Quad QuadAt(const std::array<Vec2, 4>& points, const Rect& frame, const Vertex& style) const;
  void Add(const Quad& quad, const SharedTexture& texture = nullptr);

  DrawList& _list;
  Place _place;
  float _scale;
};

}  // namespace Brackenhold::inline Engine
