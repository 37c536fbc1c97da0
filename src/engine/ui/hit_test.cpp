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

struct HitTestState {
  /// Kept for its memory, and within a batch for what it read.
  DrawOrder drawOrder;
  int batches = 0;
  /// Whether the draw order holds what the batches standing read.
  bool batchRead = false;
};

PerRun<HitTestState> state;

/// Whether the point lies in the component's rectangle and in those of all masks around it.
bool Covers(const Component& component, const DrawOrder::Placement& placement, Vec2 point) {
  if (!component.GetNode().LocalRect().Contains(placement.toWorld.Inverse().Apply(point))) return false;
  if (placement.mask == DrawOrder::kNoMask) return true;
  const DrawOrder::PlacedMask& outer = state->drawOrder.Masks()[placement.mask];
  return Covers(*outer.mask, outer.placement, point);
}

/// The graphics that may answer a touch at `point`, back to front; none off the canvas.
const std::vector<DrawOrder::PlacedGraphic>& Candidates(Vec2 point) {
  static const std::vector<DrawOrder::PlacedGraphic> none;
  if (!Rect{{0, 0}, Screen::CanvasSize()}.Contains(point)) return none;
  if (!state->batchRead) {
    state->drawOrder.Collect(Scenes::Everything());
    state->batchRead = state->batches > 0;
  }
  return state->drawOrder.Graphics();
}

bool Blocks(const DrawOrder::PlacedGraphic& placed, Vec2 point) {
  const Graphic& graphic = *placed.graphic;
  return graphic.BlocksTouch() && placed.placement.blocksTouch && Covers(graphic, placed.placement, point);
}

}  // namespace

Node* HitTest(Vec2 point) {
  const std::vector<DrawOrder::PlacedGraphic>& candidates = Candidates(point);
  const auto front =
      std::ranges::find_if(candidates.rbegin(), candidates.rend(),
                           [point](const DrawOrder::PlacedGraphic& placed) { return Blocks(placed, point); });
  return front == candidates.rend() ? nullptr : &front->graphic->GetNode();
}

std::vector<Node*> HitTestAll(Vec2 point) {
  std::vector<Node*> hits;
  const std::vector<DrawOrder::PlacedGraphic>& candidates = Candidates(point);
  for (auto placed = candidates.rbegin(); placed != candidates.rend(); ++placed) {
    if (Blocks(*placed, point)) hits.push_back(&placed->graphic->GetNode());
  }
  return hits;
}

HitTestBatch::HitTestBatch() { ++state->batches; }

HitTestBatch::~HitTestBatch() {
  if (--state->batches == 0) state->batchRead = false;
}

}  // namespace Brackenhold::inline Engine
