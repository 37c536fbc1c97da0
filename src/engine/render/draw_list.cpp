#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstring>

namespace Brackenhold::inline Engine {
namespace {

/// Above this many pixels, shading a quad with features it does not need costs more than a draw call.
constexpr float kLargeQuadArea = 100 * 100;

std::uint8_t FeatureOf(const Quad& quad) { return static_cast<std::uint8_t>(quad[0].feature); }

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

bool LookTheSame(const DrawList& before, std::size_t oldQuad, const DrawList& after, std::size_t newQuad) {
  const Quad& quad = after.quads[newQuad];
  if (std::memcmp(&before.quads[oldQuad], &quad, sizeof(Quad)) != 0) return false;
  const Batch& a = BatchOf(before, oldQuad);
  const Batch& b = BatchOf(after, newQuad);
  if (FeatureOf(quad) == kTextured && a.texture != b.texture) return false;
  if (a.material != b.material || b.IsAnimated()) return false;
  return LookTheSame(before.clips[a.clip], after.clips[b.clip]);
}

}  // namespace

Rect BoundsOf(const Quad& quad) {
  return {glm::min(glm::min(quad[0].position, quad[1].position), glm::min(quad[2].position, quad[3].position)),
          glm::max(glm::max(quad[0].position, quad[1].position), glm::max(quad[2].position, quad[3].position))};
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
  const bool isLarge = bounds.Width() * bounds.Height() > kLargeQuadArea;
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

std::optional<Rect> ChangedArea(const DrawList& before, const DrawList& after) {
  if (before.size != after.size || before.background != after.background) return Rect{{0, 0}, after.size};
  std::optional<Rect> area;
  const auto include = [&area](const Quad& quad) {
    const Rect bounds = BoundsOf(quad);
    area = area ? Union(*area, bounds) : bounds;
  };

  // Matching from the end first keeps one added or removed quad from making all later ones look changed.
  std::size_t oldCount = before.quads.size();
  std::size_t newCount = after.quads.size();
  while (oldCount > 0 && newCount > 0 && LookTheSame(before, oldCount - 1, after, newCount - 1)) {
    --oldCount;
    --newCount;
  }
  for (std::size_t i = 0; i < std::max(oldCount, newCount); ++i) {
    if (i < oldCount && i < newCount && LookTheSame(before, i, after, i)) continue;
    if (i < oldCount) include(before.quads[i]);
    if (i < newCount) include(after.quads[i]);
  }
  return area;
}

}  // namespace Brackenhold::inline Engine
