/*
 * Builds rows, columns and grids, and pins or docks single nodes. Whatever depends on the reading
 * direction goes through `FollowDirection`, which applies it at once and again when the direction
 * flips, so callers give left-to-right values only. Sizes are written to `LayoutHints`, which the
 * rows and columns read. A direction is looked up while a node is being built, so `HoldDirection`
 * has to come before the children it is meant for.
 */
#include "ui/kit/arrange.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/localization/localization.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/layout.h"

namespace Brackenhold::Ui::Kit {
namespace {

// Points are shares of the width: 0.25 becomes 0.75, and the middle, 0.5, stays.
Vec2 Mirrored(Vec2 point, bool mirror) { return {mirror ? 1 - point.x : point.x, point.y}; }

Insets Mirrored(Insets insets, bool mirror) {
  if (mirror) std::swap(insets.left, insets.right);
  return insets;
}

void MirrorFrame(LineLayout& line, const LineOptions& options, bool rightToLeft) {
  line.SetAlignment(Mirrored(options.align, rightToLeft));
  line.SetPadding(Mirrored(options.padding, rightToLeft));
}

// `edge` is 1 for the top and 0 for the bottom. The anchors span the parent, so the width is a
// difference from it: in a parent 1000 wide, a margin of 40 leaves 920.
Node& Dock(Node& node, float edge, float height, float y, float margin) {
  Float(node).SetAnchors({0, edge}, {1, edge}).SetPivot({0.5f, edge});
  return node.SetPosition({0, y}).SetSizeDelta({-2 * margin, height});
}

// The hint keeps the width through later layouts, and setting the width makes it true at once.
void FixWidth(Node& node, float width) {
  node.GetOrAdd<LayoutHints>().SetWidth({width, width, 0});
  node.SetWidth(width);
}

/// Measures after each layout, since the row's other children come and go.
class CentreBalance final : public Component {
 public:
  CentreBalance(const Node& centred, float minWidth) : _centred(centred), _minWidth(minWidth) {
    TickOnlyInFramesThatRun();
  }

 private:
  void LateTick() override {
    // Without this the bounds below could be those from before this frame's changes.
    Layout::RebuildPending();
    const Node* row = GetNode().Parent();
    const Rect bounds = row ? row->WorldBounds() : Rect();
    // A row with no width yet would divide by zero in the next step.
    if (bounds.Width() <= 0) return;
    // Bounds are in world units and sizes in the row's own: a row of 1000 that spans 500 in the
    // world gives 2.
    const float unitsPerWorld = row->Size().x / bounds.Width();
    const float centre = _centred.WorldBounds().Center().x;
    const float offCentre = (bounds.Center().x - centre) * unitsPerWorld;
    // The gap pushes the centred child away from itself by half of what it grows.
    const float push = GetNode().WorldBounds().Center().x < centre ? offCentre : -offCentre;
    const float width = GetNode().Size().x;
    // The gap may take only what the centred child has above its minimum: a gap of 20 beside a
    // child of 300 with a minimum of 200 can reach 120. It is never below zero, as the clamp
    // needs.
    const float most = std::max(0.0f, width + _centred.Size().x - _minWidth);
    // A child that stands 15 too far towards a gap of 20 asks for a gap of 50.
    const float wanted = std::clamp(width + 2 * push, 0.0f, most);
    // Differences under one unit are left, so that rounding does not set off a new layout each
    // frame.
    if (std::abs(wanted - width) >= 1) FixWidth(GetNode(), wanted);
  }

  // Held by reference, so the centred node must live as long as this component ticks.
  const Node& _centred;
  float _minWidth;
};

/// The mark of `HoldDirection`.
class HeldDirection final : public Component {
 public:
  explicit HeldDirection(bool rightToLeft) : rightToLeft(rightToLeft) {}
  const bool rightToLeft;
};

}  // namespace

void FollowDirection(Node& node, Delegate<bool> apply) {
  // A held direction does not change, so nothing listens for the language here.
  if (const auto* held = node.GetInParents<HeldDirection>()) return apply(held->rightToLeft);
  apply(Localization::IsRightToLeft());
  // `was` remembers the last direction, so a change between two languages that read the same way
  // does not call `apply`.
  Localization::Changed().Add({&node, [apply, was = Localization::IsRightToLeft()]() mutable {
                                 const bool rightToLeft = Localization::IsRightToLeft();
                                 if (std::exchange(was, rightToLeft) != rightToLeft) apply(rightToLeft);
                               }});
}

void HoldDirection(Node& root, bool rightToLeft) { root.Add<HeldDirection>(rightToLeft); }

Node& AddRow(Node& parent, std::string name, const LineOptions& options) {
  return MakeRow(parent.AddChild(std::move(name)), options).GetNode();
}

Node& AddColumn(Node& parent, std::string name, const LineOptions& options) {
  return MakeColumn(parent.AddChild(std::move(name)), options).GetNode();
}

RowLayout& MakeRow(Node& node, const LineOptions& options) {
  auto& row = node.Add<RowLayout>({.spacing = options.spacing, .spread = options.spread});
  // The options are copied into the callback, since it runs again long after the caller's own,
  // often a temporary, is gone.
  FollowDirection(node, {&row, [&row, options](bool rightToLeft) {
                           // `keepOrder` keeps the alignment and the padding as written too, not
                           // just the order of the children.
                           const bool mirror = rightToLeft && !options.keepOrder;
                           row.SetReversed(mirror);
                           MirrorFrame(row, options, mirror);
                         }});
  return row;
}

ColumnLayout& MakeColumn(Node& node, const LineOptions& options) {
  auto& column =
      node.Add<ColumnLayout>({.spacing = options.spacing, .widths = ChildSize::Fill, .spread = options.spread});
  FollowDirection(node, {&column, [&column, options](bool rightToLeft) { MirrorFrame(column, options, rightToLeft); }});
  return column;
}

Node& AddGrid(Node& parent, std::string name, int columns, Vec2 cellSize, float spacing) {
  Node& node = parent.AddChild(std::move(name));
  auto& grid = node.Add<GridLayout>({.cellSize = cellSize, .spacing = Vec2(spacing), .columns = columns});
  FollowDirection(node, {&grid, [&grid](bool mirror) { grid.SetStartCorner(Mirrored(Anchor::kTopLeft, mirror)); }});
  return node;
}

// It grows both ways, so the same spacer serves a row and a column.
Node& AddSpacer(Node& parent) { return GrowTall(Grow(parent.AddChild("Spacer"))); }

Node& AddGap(Node& parent, float size) { return Fix(parent.AddChild("Gap"), Vec2(size)); }

Node& Fix(Node& node, Vec2 size) {
  node.GetOrAdd<LayoutHints>().SetWidth({size.x, size.x, 0});
  return FixHeight(node.SetWidth(size.x), size.y);
}

Node& FixHeight(Node& node, float height) {
  node.GetOrAdd<LayoutHints>().SetHeight({height, height, 0});
  return node.SetHeight(height);
}

Node& Grow(Node& node, float weight) {
  // With the first two values at zero, the node's share comes from its weight alone.
  node.GetOrAdd<LayoutHints>().SetWidth({0, 0, weight});
  return node;
}

Node& GrowTall(Node& node, float weight) {
  node.GetOrAdd<LayoutHints>().SetHeight({0, 0, weight});
  return node;
}

void CentreInRow(Node& gap, const Node& centred, float minWidth) { gap.Add<CentreBalance>(centred, minWidth); }

Node& Float(Node& node) {
  node.GetOrAdd<LayoutHints>().SetIgnoreLayout(true);
  return node;
}

Node& Pin(Node& node, Vec2 point, Vec2 offset) {
  // The pivot goes to the middle, so that a pinned badge or button pops and squeezes about its centre.
  FollowDirection(
      Float(node),
      {&node, [&node, point, offset](bool mirror) {
         // The size is read here, so give the node its size before pinning it.
         const Vec2 size = node.Size();
         // For a node of 100 by 40 pinned at (1, 1) with no offset, the centre is at (-50, -20)
         // from the corner. Mirrored, it is at (50, -20) from the corner at (0, 1).
         const Vec2 center = offset + (Anchor::kCenter - point) * size;
         node.Place(Mirrored(point, mirror), {mirror ? -center.x : center.x, center.y}, size).SetPivot(Anchor::kCenter);
       }});
  return node;
}

Node& DockTop(Node& node, float height, float distance, float margin) {
  // Heights count upwards, so a distance down from the top is negative.
  return Dock(node, 1, height, -distance, margin);
}

Node& DockBottom(Node& node, float height, float distance, float margin) {
  return Dock(node, 0, height, distance, margin);
}

}  // namespace Brackenhold::Ui::Kit
