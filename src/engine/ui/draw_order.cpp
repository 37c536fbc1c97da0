/*
 * Walks the tree depth first, parents before children, and then sorts the graphics it met. `Visit`
 * takes the placement by value, so what a node changes reaches its subtree but not its siblings.
 */
#include "engine/ui/draw_order.h"

#include <algorithm>
#include <utility>

#include "engine/ui/enabled_components.h"
#include "engine/ui/graphic.h"
#include "engine/ui/group.h"
#include "engine/ui/mask.h"
#include "engine/ui/sorting_override.h"

namespace Brackenhold::inline Engine {

void DrawOrder::Collect(const Node& top) {
  _graphics.clear();
  _masks.clear();
  _flattened.clear();
  // The top node gives only its transform; its own components are not looked at.
  for (int index = 0; index < top.ChildCount(); ++index) Visit(top.Child(index), {.toWorld = top.WorldTransform()});
  const auto rank = [](const PlacedGraphic& placed) { return std::pair(placed.placement.order, placed.placeInTree); };
  // A graphic of order 0 at place 5 comes before one of order 1 at place 2. Places are unique, so
  // an unstable sort will do.
  if (!std::ranges::is_sorted(_graphics, {}, rank)) std::ranges::sort(_graphics, {}, rank);
}

void DrawOrder::Visit(const Node& node, Placement placement) {
  if (!node.IsActiveSelf()) return;
  placement.toWorld = placement.toWorld * node.LocalTransform();
  if (placement.toWorld.Determinant() == 0) {
    _flattened.push_back(&node);
    return;
  }

  if (const auto* group = FindEnabled<Group>(node)) {
    placement.opacity *= group->Opacity();
    placement.blocksTouch &= group->BlocksTouch();
  }
  if (const auto* sorting = FindEnabled<SortingOverride>(node)) {
    // Replaces the inherited order, and frees the subtree from the masks around it.
    placement.order = sorting->Order();
    placement.mask = kNoMask;
  }
  Mask* mask = FindEnabled<Mask>(node);
  for (const auto& component : node.Components()) {
    if (auto* graphic = AsEnabled<Graphic>(*component)) {
      _graphics.push_back({graphic, placement, !mask || mask->ShowsGraphic(), static_cast<int>(_graphics.size())});
    }
  }
  if (mask) {
    // Stored before `placement.mask` changes, so the mask's own placement names the mask around
    // it.
    _masks.push_back({mask, placement});
    placement.mask = static_cast<int>(_masks.size()) - 1;
  }
  for (int index = 0; index < node.ChildCount(); ++index) Visit(node.Child(index), placement);
}

}  // namespace Brackenhold::inline Engine
