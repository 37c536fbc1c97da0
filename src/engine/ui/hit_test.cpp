#include "engine/ui/hit_test.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"

namespace Brackenhold::inline Engine {
namespace {

/// Kept for its memory only.
PerRun<DrawOrder> drawOrder;

/// Whether the point lies in the component's rectangle and in those of all masks around it.
bool Covers(const Component& component, const DrawOrder::Placement& placement, Vec2 point) {
  if (!component.GetNode().LocalRect().Contains(placement.toWorld.Inverse().Apply(point))) return false;
  if (placement.mask == DrawOrder::kNoMask) return true;
  const DrawOrder::PlacedMask& outer = drawOrder->Masks()[placement.mask];
  return Covers(*outer.mask, outer.placement, point);
}

}  // namespace

Node* HitTest(Vec2 point) {
  const std::vector<Node*> hits = HitTestAll(point);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Node*> HitTestAll(Vec2 point) {
  std::vector<Node*> hits;
  if (!Rect{{0, 0}, Screen::CanvasSize()}.Contains(point)) return hits;
  drawOrder->Collect(Scenes::Everything());
  for (const DrawOrder::PlacedGraphic& placed : drawOrder->Graphics()) {
    const Graphic& graphic = *placed.graphic;
    if (graphic.BlocksTouch() && placed.placement.blocksTouch && Covers(graphic, placed.placement, point)) {
      hits.push_back(&graphic.GetNode());
    }
  }
  std::ranges::reverse(hits);
  return hits;
}

}  // namespace Brackenhold::inline Engine
