#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/render/material_rest.h"
#include "engine/render/opaque_cover.h"

namespace Brackenhold::inline Engine {
namespace {

/// Above this many pixels, shading a quad with features it does not need costs more than a draw call.
constexpr float kLargeQuadArea = 100 * 100;
/// Each area is cleared and drawn on its own: two areas whose joined box adds fewer pixels than this are one.
constexpr float kJoiningPixels = 64 * 64;
/// Beyond this many, the areas are joined into one.
constexpr std::size_t kMostAreas = 8;

float AreaOf(const Rect& rect) { return rect.Width() * rect.Height(); }

bool AreWorthJoining(const Rect& a, const Rect& b) {
  return AreaOf(Union(a, b)) <= AreaOf(a) + AreaOf(b) + kJoiningPixels;
}

std::uint8_t FeatureOf(const Quad& quad) { return static_cast<std::uint8_t>(quad[0].feature); }

bool IsLarge(const Rect& bounds) { return AreaOf(bounds) > kLargeQuadArea; }

bool CanJoin(const Batch& batch, std::uint8_t feature, bool isLarge, const SharedTexture& texture) {
  if (texture && batch.texture && texture != batch.texture) return false;
  const int joined = batch.features | feature;
  return !(isLarge && joined != feature) && !(batch.hasLargeQuad && joined != batch.features);
}

bool LookTheSame(const Clip& a, const Clip& b) {
  if (a.bounds != b.bounds || a.shape.has_value() != b.shape.has_value()) return false;
  if (!a.shape) return true;
  const Transform& first = a.shape->fromPixels;
  const Transform& second = b.shape->fromPixels;
  return a.shape->box == b.shape->box && a.shape->texture == b.shape->texture && first.xAxis == second.xAxis &&
         first.yAxis == second.yAxis && first.origin == second.origin;
}

const Batch& BatchOf(const DrawList& list, std::size_t quad) {
  return *(std::ranges::upper_bound(list.batches, quad, {}, &Batch::firstQuad) - 1);
}

/// Whether its animated material looks otherwise at `later` than at `time`: not while it rests at both.
bool MovesBetween(const Batch& batch, double time, double later) {
  return batch.IsAnimated() &&
         (SecondsAtRest(*batch.material, time) == 0 || SecondsAtRest(*batch.material, later) == 0);
}

bool LookTheSame(const DrawList& before, std::size_t oldQuad, const DrawList& after, std::size_t newQuad) {
  const Quad& quad = after.quads[newQuad];
  if (std::memcmp(&before.quads[oldQuad], &quad, sizeof(Quad)) != 0) return false;
  const Batch& a = BatchOf(before, oldQuad);
  const Batch& b = BatchOf(after, newQuad);
  if (FeatureOf(quad) == kTextured && a.texture != b.texture) return false;
  if (a.material != b.material || MovesBetween(b, before.time, after.time)) return false;
  return LookTheSame(before.clips[a.clip], after.clips[b.clip]);
}

bool IsOpaque(const Quad& quad) {
  return std::ranges::all_of(quad, [](const Vertex& vertex) { return vertex.color.a == 255; });
}

/// Whether `Add` puts the two quads in batches alike: the batches that a frame's quads fall into follow from this
/// alone.
bool AreBatchedAlike(const DrawList& list, std::size_t quad, const DrawList& other, std::size_t otherQuad) {
  const Quad& a = list.quads[quad];
  const Quad& b = other.quads[otherQuad];
  if (FeatureOf(a) != FeatureOf(b) || IsLarge(BoundsOf(a)) != IsLarge(BoundsOf(b))) return false;
  const Batch& first = BatchOf(list, quad);
  const Batch& second = BatchOf(other, otherQuad);
  // Only textured quads bring a texture to their batch.
  return first.clip == second.clip && first.material == second.material &&
         (FeatureOf(a) != kTextured || first.texture == second.texture);
}

}  // namespace

Rect BoundsOf(const Quad& quad) {
  return {glm::min(glm::min(quad[0].position, quad[1].position), glm::min(quad[2].position, quad[3].position)),
          glm::max(glm::max(quad[0].position, quad[1].position), glm::max(quad[2].position, quad[3].position))};
}

std::optional<Rect> CoveredPart(const Quad& quad, const Rect& area) {
  const Vertex& low = quad[0];
  const Vertex& high = quad[2];
  const bool isUpright = quad[1].position.y == low.position.y && quad[2].position.x == quad[1].position.x &&
                         quad[3].position.y == high.position.y && quad[3].position.x == low.position.x;
  if (!isUpright || FeatureOf(quad) == kTextured || !IsOpaque(quad)) return std::nullopt;
  const auto within = [&area](const Rect& rect) -> std::optional<Rect> {
    const Rect part = Intersection(rect, area);
    if (part.Width() <= 0 || part.Height() <= 0) return std::nullopt;
    return part;
  };
  if (FeatureOf(quad) == kFlatColor) return within(BoundsOf(quad));

  // The face stands on its lip; inside it, away from its outline and fading edge, it has the fill colour, except
  // where a corner rounds it off. So it covers a wide and a tall rectangle.
  const Corners& radii = low.radii;
  const float radius = std::max({radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft});
  const float lift = low.lipDepth / 2;
  const Vec2 face = low.halfSize - Vec2(low.outlineWidth + low.edge) - Vec2(0, lift);
  // Offsets run along the quad's own axes, which may be flipped against the window's.
  const Vec2 pixelsPerOffset = (high.position - low.position) / (high.offset - low.offset);
  const auto inPixels = [&](Vec2 half) -> std::optional<Rect> {
    if (half.x <= 0 || half.y <= 0) return std::nullopt;
    const Vec2 a = low.position + (Vec2(-half.x, lift - half.y) - low.offset) * pixelsPerOffset;
    const Vec2 b = low.position + (Vec2(half.x, lift + half.y) - low.offset) * pixelsPerOffset;
    return within({glm::min(a, b), glm::max(a, b)});
  };
  const std::optional<Rect> wide = inPixels(face - Vec2(0, radius));
  const std::optional<Rect> tall = inPixels(face - Vec2(radius, 0));
  if (!wide || !tall) return wide ? wide : tall;
  return AreaOf(*wide) >= AreaOf(*tall) ? wide : tall;
}

void DrawList::Clear() {
  quads.clear();
  batches.clear();
  clips.clear();
}

void DrawList::Add(const Quad& quad, std::size_t clip, const SharedTexture& texture,
                   const std::shared_ptr<const Material>& material) {
  const Rect bounds = BoundsOf(quad);
  if (!bounds.Overlaps(clips[clip].bounds)) return;
  const std::uint8_t feature = FeatureOf(quad);
  const bool isLarge = IsLarge(bounds);
  if (batches.empty() || batches.back().clip != clip || batches.back().material != material ||
      !CanJoin(batches.back(), feature, isLarge, texture)) {
    batches.push_back({.firstQuad = quads.size(), .clip = clip, .material = material});
  }
  Batch& batch = batches.back();
  if (texture && !batch.texture) batch.texture = texture;
  batch.features |= feature;
  batch.hasLargeQuad |= isLarge;
  ++batch.quadCount;
  quads.push_back(quad);
}

void IncludeArea(std::vector<Rect>& areas, const Rect& area) {
  Rect joined = area;
  // A joined box may reach others that the first did not.
  for (auto near = areas.begin(); near != areas.end();) {
    if (!AreWorthJoining(*near, joined)) {
      ++near;
      continue;
    }
    // No two of the areas are worth joining, so one that holds the box takes in no other: it only goes to the end, as
    // the join would take it there. A frame that changed all over includes thousands of boxes inside one area.
    if (Union(*near, joined) == *near) {
      std::rotate(near, near + 1, areas.end());
      return;
    }
    joined = Union(*near, joined);
    areas.erase(near);
    near = areas.begin();
  }
  areas.push_back(joined);
  if (areas.size() <= kMostAreas) return;
  for (const Rect& other : areas) joined = Union(joined, other);
  areas.assign(1, joined);
}

bool IsCovered(const DrawList& list, std::size_t first, const Rect& area) {
  for (const Batch& batch : list.batches) {
    const std::size_t end = batch.firstQuad + batch.quadCount;
    const Clip& clip = list.clips[batch.clip];
    if (end <= first || batch.material || clip.shape || Intersection(clip.bounds, area) != area) continue;
    for (std::size_t i = std::max(first, batch.firstQuad); i < end; ++i) {
      if (CoveredPart(list.quads[i], area) == area) return true;
    }
  }
  return false;
}

std::vector<Rect> ChangedAreas(const DrawList& before, const DrawList& after) {
  if (before.size != after.size || before.background != after.background) return {Rect{{0, 0}, after.size}};
  std::vector<Rect> areas;

  // Matching from the end first keeps one added or removed quad from making all later ones look changed.
  std::size_t oldCount = before.quads.size();
  std::size_t newCount = after.quads.size();
  while (oldCount > 0 && newCount > 0 && LookTheSame(before, oldCount - 1, after, newCount - 1)) {
    --oldCount;
    --newCount;
  }
  for (std::size_t i = 0; i < std::max(oldCount, newCount); ++i) {
    if (i < oldCount && i < newCount && LookTheSame(before, i, after, i)) continue;
    if (i < oldCount) IncludeArea(areas, BoundsOf(before.quads[i]));
    if (i < newCount) IncludeArea(areas, BoundsOf(after.quads[i]));
  }
  // What changed behind a dialog that stayed where it was changes no pixel.
  std::erase_if(areas, [&](const Rect& area) { return IsCovered(after, newCount, area); });
  return areas;
}

std::optional<std::vector<Rect>> ReplaceQuads(DrawList& frame, const DrawList& redrawn,
                                              std::span<const QuadRange> places) {
  std::size_t next = 0;
  for (const QuadRange& place : places) {
    for (std::size_t i = 0; i < place.count; ++i) {
      if (!AreBatchedAlike(frame, place.first + i, redrawn, next++)) return std::nullopt;
    }
  }
  // As `ChangedAreas` goes, quad by quad in order, over the quads drawn again and those of animated batches that
  // moved, which differ whatever they hold.
  std::vector<Rect> areas;
  std::size_t changedEnd = 0;
  const std::size_t end = frame.quads.size();
  auto batch = frame.batches.begin();
  const auto nextAnimated = [&](std::size_t from) {
    for (; batch != frame.batches.end(); ++batch) {
      if (MovesBetween(*batch, frame.time, redrawn.time) && batch->firstQuad + batch->quadCount > from) {
        return std::max(from, batch->firstQuad);
      }
    }
    return end;
  };
  auto place = places.begin();
  std::size_t intoPlace = 0;
  const auto nextPlaced = [&] {
    while (place != places.end() && intoPlace == place->count) {
      ++place;
      intoPlace = 0;
    }
    return place == places.end() ? end : place->first + intoPlace;
  };
  next = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const std::size_t animated = nextAnimated(i);
    const std::size_t placed = nextPlaced();
    i = std::min(animated, placed);
    if (i == end) break;
    const Quad& quad = i == placed ? redrawn.quads[next++] : frame.quads[i];
    if (i == placed) ++intoPlace;
    if (i != animated && std::memcmp(&frame.quads[i], &quad, sizeof(Quad)) == 0) continue;
    IncludeArea(areas, BoundsOf(frame.quads[i]));
    IncludeArea(areas, BoundsOf(quad));
    frame.quads[i] = quad;
    changedEnd = i + 1;
  }
  std::erase_if(areas, [&](const Rect& area) { return IsCovered(frame, changedEnd, area); });
  frame.time = redrawn.time;
  return areas;
}

}  // namespace Brackenhold::inline Engine
