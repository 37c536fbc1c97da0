/*
 * Keeps a group's measured wishes and drops them when something changes, then places the children
 * once its queued turn comes. Invalidation climbs from group to group through `RequestLayout`, and
 * `_aroundTold` stops a repeated climb until a wish is read again.
 */
#include "engine/ui/layout_group.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/enabled_components.h"
#include "engine/ui/layout_hints.h"

namespace Brackenhold::inline Engine {
namespace {

bool TakesPart(const Node& child) {
  const LayoutHints* hints = LayoutHints::Of(child);
  return child.IsActiveSelf() && !(hints && hints->IgnoresLayout());
}

// The flexible part is a weight and no length, so padding does not add to it.
SizeWish Padded(SizeWish wish, float padding) { return {wish.min + padding, wish.preferred + padding, wish.flexible}; }

}  // namespace

LayoutGroup* LayoutGroup::Around(const Node& node) {
  return node.Parent() ? FindEnabled<LayoutGroup>(*node.Parent()) : nullptr;
}

bool LayoutGroup::SetsSizeOf(const Node& node, Axis axis) {
  const LayoutGroup* group = Around(node);
  return group && group->SetsChildSize(axis) && TakesPart(node);
}

// A group that is not activated hears of no changes, so it cannot trust what it measured before.
SizeWish LayoutGroup::WishedWidth() {
  _aroundTold = false;
  if (!_width || !IsActiveAndEnabled()) _width = Padded(MeasureWidth(), PaddingSize().x);
  return *_width;
}

SizeWish LayoutGroup::WishedHeight(float width) {
  _aroundTold = false;
  // Only the height for the last width asked is kept: asking for another width measures again and
  // replaces it.
  if (!_height || width != _widthOfHeight || !IsActiveAndEnabled()) {
    _height = Padded(MeasureHeight(width - PaddingSize().x), PaddingSize().y);
    _widthOfHeight = width;
  }
  return *_height;
}

void LayoutGroup::Invalidate() {
  _width.reset();
  _height.reset();
  MarkDirty();
  // A screen that comes on asks this of each of its labels, and each would tell every group up to the top again.
  if (!std::exchange(_aroundTold, true)) RequestLayout(GetNode());
}

void LayoutGroup::TellAround() {
  _aroundTold = false;
  Invalidate();
}

std::vector<Node*> LayoutGroup::Members() const {
  std::vector<Node*> members = GetNode().Children();
  std::erase_if(members, [](const Node* child) { return !TakesPart(*child); });
  return members;
}

float LayoutGroup::AlignedStart(Axis axis, float spare) const {
  // Alignment counts upwards but starts count downwards, hence the flip: with 40 to spare, a y of
  // 1 starts at 0 and a y of 0 at 40. A negative `spare` lets the content stick out on the side
  // away from the alignment.
  return spare * (axis == kHorizontal ? _alignment.x : 1 - _alignment.y);
}

void LayoutGroup::PlaceChild(Node& child, Vec2 corner, Vec2 size, Vec2 scale) const {
  // The position set below is that of the pivot, not of the corner. A 100 by 40 child with a
  // centred pivot at scale 2 has it 100 right and 40 down from its corner. The size itself is
  // stored unscaled.
  const Vec2 toPivot = Vec2(child.Pivot().x, 1 - child.Pivot().y) * size * scale;
  const Vec2 pivot = Vec2(_padding.left, _padding.top) + corner + toPivot;
  child.SetAnchors(Anchor::kTopLeft, Anchor::kTopLeft).SetPosition({pivot.x, -pivot.y}).SetSizeDelta(size);
}

void LayoutGroup::Arrange() {
  // Placing resizes children, and `OnChildResized` must not take that for a change from outside,
  // or the group would queue itself again.
  const bool wasPlacing = std::exchange(_isPlacing, true);
  PlaceChildren(GetNode().Size() - PaddingSize());
  _isPlacing = wasPlacing;
}

void LayoutGroup::OnChildResized() {
  if (!_isPlacing) Invalidate();
}

}  // namespace Brackenhold::inline Engine
