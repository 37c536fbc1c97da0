/*
 * Builds the plates that other parts stand on and picks colours to suit them. The colour helpers
 * all rest on `SurfaceColorOn`, which reads the tree as it is at the call: a surface must have its
 * shape before text or wells are built on it, and a later change of colour does not reach them.
 */
#include "ui/kit/surfaces.h"

#include <utility>

#include "engine/ui/picture.h"
#include "ui/kit/arrange.h"
#include "ui/kit/art.h"

namespace Brackenhold::Ui::Kit {

using namespace Theme;

Color SurfaceColorOn(const Node& node) {
  for (const Node* above = &node; above; above = above->Parent()) {
    const Shape* shape = above->Get<Shape>();
    // Faint shapes, up to half opaque, are passed over in favour of what lies above them in the
    // tree.
    if (shape && shape->Alpha() > 0.5f) return shape->GetColor();
  }
  // Also the answer beside an `AddBackground`: its sky is a child of `parent`, so a walk up from a
  // sibling never meets it.
  return kNight;
}

bool IsOnLight(const Node& node) { return IsLight(SurfaceColorOn(node)); }

Color TextColorOn(const Node& node) { return IsOnLight(node) ? kInk : kCream; }

Color SecondaryColorOn(const Node& node) { return IsOnLight(node) ? kSlate : kMute; }

Color WellColorOn(const Node& node) { return IsOnLight(node) ? kSand : kWell; }

Node& AddBackground(Node& parent) {
  constexpr float kStarSize = 234;
  Node& sky = Float(parent.AddChild("Background")).Stretch();
  sky.Add<Shape>({.color = kSky, .bottomColor = kNight});
  sky.AddChild("Lattice").Stretch().Add<Picture>(
      {.sprite = Art::kLattice, .color = kLattice, .tileSize = Vec2(kStarSize), .blocksTouch = false});
  return sky;
}

Shape& AddCard(Node& parent, std::string name, Color color) {
  return parent.AddChild(std::move(name)).Add<Shape>({.color = color, .corners = kRadiusButton, .lip = kLipTile});
}

Shape& AddWell(Node& parent, std::string name, Corners corners) {
  return parent.AddChild(std::move(name)).Add<Shape>({.color = WellColorOn(parent), .corners = corners});
}

Node& AddDivider(Node& parent) {
  Node& line = FixHeight(parent.AddChild("Divider"), 4);
  line.Add<Shape>({.color = IsOnLight(parent) ? kSand : kLine, .corners = Corners::Round(), .blocksTouch = false});
  return line;
}

Shape& CatchTouches(Node& node) { return node.Add<Shape>({.color = Color::Clear()}); }

}  // namespace Brackenhold::Ui::Kit
