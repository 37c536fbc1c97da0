// A rectangle with smooth rounded corners: panels, buttons, tiles, bars and plain fills.
#pragma once

#include <optional>

#include "engine/render/rounded_box.h"
#include "engine/ui/graphic.h"

namespace Brackenhold::inline Engine {

///   node.Add<Shape>({.color = green, .corners = 36, .lip = 10});
///
/// The graphic's colour is the fill. The outline and the gradient's lower end have colours of their own, so a shape
/// that has them is faded with a `Group`.
class Shape final : public Graphic {
 public:
  struct Wiring {
    Color color;
    Corners corners;
    /// Makes the fill a gradient from `color` at the top to this.
    std::optional<Color> bottomColor;
    /// Lies inside the rectangle.
    float outlineWidth = 0;
    Color outlineColor;
    /// Only the outline is drawn, in the graphic's colour.
    bool hollow = false;
    /// The depth of the darker edge that the face stands on, inside the rectangle at its bottom.
    float lip = 0;
    /// Without one the lip is a shade of the fill and follows it.
    std::optional<Color> lipColor;
    /// Blurs the edge over this width, for shadows and glows.
    float softness = 0;
    bool blocksTouch = true;
  };

  Shape() : Shape(Wiring{}) {}
  explicit Shape(const Wiring& wiring) : Graphic(wiring.color, wiring.blocksTouch), _look(wiring) {}

  Corners GetCorners() const { return _look.corners; }
  void SetCorners(Corners corners) { Change(_look.corners, corners); }
  float OutlineWidth() const { return _look.outlineWidth; }
  void SetOutlineWidth(float width) { Change(_look.outlineWidth, width); }
  Color OutlineColor() const { return _look.outlineColor; }
  void SetOutlineColor(Color color) { Change(_look.outlineColor, color); }
  float Lip() const { return _look.lip; }
  void SetLipColor(std::optional<Color> color) { Change(_look.lipColor, color); }
  /// How far the face is pressed down into its lip.
  float Sink() const { return _sink; }
  void SetSink(float depth) { Change(_sink, depth); }

  void Draw(Painter& painter) override;
  void ShapeMask(const Painter& painter, ClipShape& shape) override;

 private:
  Graphic& AddCopy(Node& node) const override;
  RoundedBox Outline() const;

  Wiring _look;
  float _sink = 0;
};

}  // namespace Brackenhold::inline Engine
