#include "meta/tutorial/views/guide_clearance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Brackenhold::Meta::Tutorial {
namespace {

Rect Moved(const Rect& rect, float shift) { return {rect.min + Vec2(0, shift), rect.max + Vec2(0, shift)}; }

/// Less than a unit square counts as none: it is what rounding leaves of a place that just touches.
float CoveredArea(const Rect& guide, std::span<const Rect> keepClear) {
  float area = 0;
  for (const Rect& rect : keepClear) {
    const Vec2 size = Intersection(guide, rect).Size();
    area += size.x * size.y;
  }
  return area < 1 ? 0 : area;
}

}  // namespace

Clearing ClearingShift(const Rect& guide, std::span<const Rect> keepClear, const Rect& room, float gap,
                       std::optional<float> stands) {
  // Each grown by the gap, so that a guide that touches one covers none of it. The guide only moves up and down, so
  // only what stands beside it can be in its way.
  std::vector<Rect> inTheWay;
  for (const Rect& rect : keepClear) {
    const Rect grown{rect.min - Vec2(gap), rect.max + Vec2(gap)};
    if (grown.min.x < guide.max.x && guide.min.x < grown.max.x) inTheWay.push_back(grown);
  }
  const float lowest = room.min.y - guide.min.y;
  const float highest = room.max.y - guide.max.y;
  if (lowest > highest) return {.shift = 0, .clear = CoveredArea(guide, inTheWay) == 0};
  if (stands && *stands >= lowest && *stands <= highest && CoveredArea(Moved(guide, *stands), inTheWay) == 0) {
    return {.shift = *stands, .clear = true};
  }
  std::vector<float> shifts{std::clamp(0.0f, lowest, highest), lowest, highest};
  for (const Rect& rect : inTheWay) {
    shifts.push_back(rect.max.y - guide.min.y);
    shifts.push_back(rect.min.y - guide.max.y);
  }
  float best = shifts.front();
  float bestCovered = CoveredArea(Moved(guide, best), inTheWay);
  for (const float shift : shifts) {
    if (shift < lowest || shift > highest) continue;
    const float covered = CoveredArea(Moved(guide, shift), inTheWay);
    if (covered < bestCovered || (covered == bestCovered && std::abs(shift) < std::abs(best))) {
      best = shift;
      bestCovered = covered;
    }
  }
  return {.shift = best, .clear = bestCovered == 0};
}

Rect RestBounds(const Node& node) {
  const Rect local = node.LocalRect();
  const Vec2 mirror{std::copysign(1.0f, node.Scale().x), std::copysign(1.0f, node.Scale().y)};
  const Node* parent = node.Parent();
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Vec2 corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
    const Vec2 inParent = node.LocalPosition() + corner * mirror;
    const Vec2 world = parent ? parent->LocalToWorld(inParent) : inParent;
    bounds = {glm::min(bounds.min, world), glm::max(bounds.max, world)};
  }
  return bounds;
}

}  // namespace Brackenhold::Meta::Tutorial
