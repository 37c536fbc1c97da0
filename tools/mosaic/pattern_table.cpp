/*
 * Measures on the finished mask the box that each region still fills, and turns it into the
 * fractions that the table stores.
 */
#include "mosaic/pattern_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Brackenhold::MosaicArt {

// Each region must own a texel of the mask, which CheckMask establishes beforehand; an untouched
// box would give meaningless numbers.
std::vector<TableRegion> TableRegions(const MosaicSource& source, const RegionMask& mask) {
  struct Box {
    PixelSize min{std::numeric_limits<int>::max()};
    PixelSize max{-1};
  };
  // One box for each 16-bit id, so a texel's id is a valid index as it stands.
  std::vector<Box> boxes(65536);
  for (int y = 0; y < mask.size.y; ++y) {
    for (int x = 0; x < mask.size.x; ++x) {
      Box& box = boxes[mask.At(x, y)];
      box.min = glm::min(box.min, PixelSize(x, y));
      box.max = glm::max(box.max, PixelSize(x, y));
    }
  }
  const Vec2 size(mask.size);
  std::vector<TableRegion> regions;
  for (const SourceRegion& region : source.regions) {
    const Box& box = boxes[region.number];
    // Rows of the mask run from the top, points of the table from the bottom.
    const Vec2 low(static_cast<float>(box.min.x), size.y - static_cast<float>(box.max.y) - 1);
    // Both corners are inclusive, hence the 1. Rows 10 to 29 of 100 give a low of 70, an extent of
    // 20 and a centre of 0.8.
    const Vec2 extent = Vec2(box.max - box.min) + 1.0f;
    const Vec2 center = (low + extent / 2.0f) / size;
    regions.push_back({.regionId = region.id,
                       .position = region.number,
                       .family = region.family,
                       .color = fmt::format("#{:02X}{:02X}{:02X}", region.color.r, region.color.g, region.color.b),
                       .regionMaskId = region.number,
                       .normalizedCenter = {center.x, center.y},
                       .normalizedSize = {extent.x / size.x, extent.y / size.y}});
  }
  return regions;
}

}  // namespace Brackenhold::MosaicArt
