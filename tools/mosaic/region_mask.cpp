/*
 * Turns a parsed drawing into a mask with a region's number in each texel, 0 being grout, and
 * paints the artwork from that mask. PartitionRegions draws the regions one by one, LayGrout
 * carves the joints between them, CheckMask compares the outcome with the source, and PaintArtwork
 * shades each tile by its distance to the grout. PaintTileBed sends a partition of its own through
 * LayGrout and PaintArtwork.
 */
#include "mosaic/region_mask.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

namespace Brackenhold::MosaicArt {
namespace {

/// Half a texel's coverage, in the alpha of a drawing without premultiplication.
constexpr std::uint8_t kHalfCovered = 128;

/// Distances in texels to the nearest texel for which `isSeed` holds, by two passes of a 3-4 chamfer.
std::vector<float> DistanceTo(PixelSize size, const std::function<bool(int, int)>& isSeed) {
  constexpr float kFar = 1e9f;
  constexpr float kStraight = 1;
  constexpr float kDiagonal = 1.3333f;
  std::vector<float> distance(static_cast<std::size_t>(size.x) * size.y, kFar);
  const auto at = [&](int x, int y) -> float& { return distance[static_cast<std::size_t>(y) * size.x + x]; };
  const auto relax = [&](int x, int y, int dx, int dy, float step) {
    const int nx = x + dx;
    const int ny = y + dy;
    if (nx >= 0 && ny >= 0 && nx < size.x && ny < size.y) at(x, y) = std::min(at(x, y), at(nx, ny) + step);
  };
  // This pass carries distances from the left and from above, the next one from the right and from
  // below. Each texel builds on neighbours that its own pass has already visited, so the loops
  // must run in these directions. Two to the right and one down from a lone seed makes 1 + 1.3333
  // = 2.3333.
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (isSeed(x, y)) at(x, y) = 0;
      relax(x, y, -1, 0, kStraight);
      relax(x, y, 0, -1, kStraight);
      relax(x, y, -1, -1, kDiagonal);
      relax(x, y, 1, -1, kDiagonal);
    }
  }
  for (int y = size.y - 1; y >= 0; --y) {
    for (int x = size.x - 1; x >= 0; --x) {
      relax(x, y, 1, 0, kStraight);
      relax(x, y, 0, 1, kStraight);
      relax(x, y, 1, 1, kDiagonal);
      relax(x, y, -1, 1, kDiagonal);
    }
  }
  return distance;
}

// Eases from 0 to 1 and is level at both ends: between 0 and 7, a value of 3.5 gives 0.5.
float Smooth(float from, float to, float value) {
  const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

/// A steady shade between -1 and 1 for each region, so that neighbours of one colour still read as separate tiles.
float Jitter(int id) {
  std::uint32_t hash = static_cast<std::uint32_t>(id) * 2654435761u;
  hash ^= hash >> 15;
  // The remainder, 0 to 2000, becomes -1 to 1. It depends on the id alone, so every build paints
  // the same shades.
  return static_cast<float>(hash % 2001) / 1000.0f - 1;
}

// The clamp comes before the cast, which is undefined for a float outside the range of a byte; the
// added half rounds to the nearest.
std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

struct Bounds {
  int top = std::numeric_limits<int>::max();
  int bottom = -1;
};

}  // namespace

RegionMask PartitionRegions(const MosaicSource& source) {
  RegionMask mask{.size = source.size,
                  .ids = std::vector<std::uint16_t>(static_cast<std::size_t>(source.size.x) * source.size.y)};
  for (const SourceRegion& region : source.regions) {
    const PixelBox bounds = RegionBounds(source, region);
    // A path outside the drawing paints nothing, and CheckMask reports its region later.
    if (bounds.size.x < 1 || bounds.size.y < 1) continue;
    const std::optional<Image> drawn = Image::FromSvg(RegionDocument(region, bounds), bounds.size);
    if (!drawn) throw std::runtime_error(fmt::format("Region {}: its path cannot be drawn", region.id));
    for (int y = 0; y < bounds.size.y; ++y) {
      for (int x = 0; x < bounds.size.x; ++x) {
        // A texel goes wholly to one region, as ids cannot blend; where paths overlap, the later
        // one overwrites the earlier.
        if (drawn->At(x, y).a >= kHalfCovered) {
          mask.At(bounds.min.x + x, bounds.min.y + y) = static_cast<std::uint16_t>(region.number);
        }
      }
    }
  }
  return mask;
}

RegionMask LayGrout(const RegionMask& partition, float radius) {
  const PixelSize size = partition.size;
  // Grout spreads from every texel beside another region, so both sides of a border give way alike and the lines
  // come out even; the picture's edge is grout too, which sets it in a frame of its own.
  const std::vector<float> distance = DistanceTo(size, [&](int x, int y) {
    const int id = partition.At(x, y);
    if (id == 0 || x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1) return true;
    return (x + 1 < size.x && partition.At(x + 1, y) != id) || (y + 1 < size.y && partition.At(x, y + 1) != id) ||
           (x > 0 && partition.At(x - 1, y) != id) || (y > 0 && partition.At(x, y - 1) != id);
  });
  RegionMask mask = partition;
  for (std::size_t i = 0; i < mask.ids.size(); ++i) {
    // With a radius of 2.2 the distances 0, 1 and 1.3333 turn to grout and 2 stays, so a straight
    // border loses two texels on each side. With 1.5 only distance 0 goes, one texel on each side.
    if (distance[i] + 0.5f < radius) mask.ids[i] = 0;
  }
  return mask;
}

// Ids are labels, so one texel near the middle stands for each block: an average of 1 and 3 would
// name region 2. Factor 4 reads texels 2, 6, 10 and so on, and a region that lies between them
// vanishes.
RegionMask Shrink(const RegionMask& mask, int factor) {
  RegionMask small{.size = mask.size / factor};
  small.ids.resize(static_cast<std::size_t>(small.size.x) * small.size.y);
  for (int y = 0; y < small.size.y; ++y) {
    for (int x = 0; x < small.size.x; ++x)
      small.At(x, y) =
          mask.ids[static_cast<std::size_t>(y * factor + factor / 2) * mask.size.x + x * factor + factor / 2];
  }
  return small;
}

Image MaskImage(const RegionMask& mask) {
  Image image(mask.size);
  for (int y = 0; y < mask.size.y; ++y) {
    for (int x = 0; x < mask.size.x; ++x) {
      const int id = mask.At(x, y);
      // Red holds the low byte and green the high one: id 300 becomes 44 and 1.
      image.At(x, y) = {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8), 0, 255};
    }
  }
  return image;
}

// Each region strikes its number from the painted set, and what remains was never declared. A
// region also fails when later paths or the grout cover it completely.
std::vector<std::string> CheckMask(const MosaicSource& source, const RegionMask& mask) {
  std::set<int> painted(mask.ids.begin(), mask.ids.end());
  painted.erase(0);
  std::vector<std::string> faults;
  for (const SourceRegion& region : source.regions) {
    if (!painted.erase(region.number)) faults.push_back(fmt::format("Region {} paints no texel", region.id));
  }
  for (const int id : painted) faults.push_back(fmt::format("The mask holds id {}, which no region declares", id));
  return faults;
}

Image PaintArtwork(const MosaicSource& source, const RegionMask& mask, Pixel grout) {
  const PixelSize size = mask.size;
  const std::vector<float> distance = DistanceTo(size, [&](int x, int y) { return mask.At(x, y) == 0; });
  // Coordinates are clamped so that the slope can be taken at the picture's border too.
  const auto far = [&](int x, int y) {
    return distance[static_cast<std::size_t>(std::clamp(y, 0, size.y - 1)) * size.x + std::clamp(x, 0, size.x - 1)];
  };
  std::vector<Pixel> colors(65536);
  std::vector<Bounds> bounds(65536);
  for (const SourceRegion& region : source.regions) colors[region.number] = region.color;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      Bounds& b = bounds[mask.At(x, y)];
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }

  constexpr float kBevel = 7;
  const Vec2 light = glm::normalize(Vec2(0.45f, 0.9f));
  Image art(size);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const int id = mask.At(x, y);
      if (id == 0) {
        art.At(x, y) = grout;
        continue;
      }
      const float d = far(x, y);
      // Distance grows away from the grout, so the slope points into the tile. Rows run downwards,
      // so a light with positive x and y brightens the rims at the top and left and darkens those
      // at the bottom and right.
      const Vec2 slope(far(x + 1, y) - far(x - 1, y), far(x, y + 1) - far(x, y - 1));
      // Midway between two joints the differences can cancel, and normalizing a zero vector would
      // give NaN.
      const Vec2 inward = glm::length(slope) > 0 ? glm::normalize(slope) : Vec2(0);
      const float rim = 1 - Smooth(0, kBevel, d);
      const Bounds& b = bounds[id];
      // A region of a single row has a height of 0, which must not become a divisor.
      const float height = static_cast<float>(std::max(1, b.bottom - b.top));
      const float fromTop = static_cast<float>(y - b.top) / height;
      // The jitter shifts the brightness by up to 3.5 percent, the bevel by up to 20 at the rim
      // and nothing from 7 texels inwards, and the fall from top to bottom by 3.5 either way.
      const float shade = 1 + 0.035f * Jitter(id) + 0.2f * rim * glm::dot(inward, light) + 0.07f * (0.5f - fromTop);
      // Softens the edge: at distance 1 a texel is 0.65 tile, so 200 beside a grout of 20 gives
      // 137 at a shade of 1. From 1.35 on it is all tile.
      const float cover = std::clamp(d - 0.35f, 0.0f, 1.0f);
      const Pixel c = colors[id];
      const auto channel = [&](std::uint8_t tile, std::uint8_t joint) {
        return Byte((static_cast<float>(tile) * shade) * cover + static_cast<float>(joint) * (1 - cover));
      };
      art.At(x, y) = {channel(c.r, grout.r), channel(c.g, grout.g), channel(c.b, grout.b), 255};
    }
  }
  return art;
}

// Colours, unlike ids, can be averaged over the block. The sums need an int, since 16 texels reach
// 4080, and the division rounds down.
Image Shrink(const Image& image, int factor) {
  Image small(image.Size() / factor);
  for (int y = 0; y < small.Size().y; ++y) {
    for (int x = 0; x < small.Size().x; ++x) {
      std::array<int, 4> sum{};
      for (int dy = 0; dy < factor; ++dy) {
        for (int dx = 0; dx < factor; ++dx) {
          const Pixel& p = image.At(x * factor + dx, y * factor + dy);
          sum[0] += p.r;
          sum[1] += p.g;
          sum[2] += p.b;
          sum[3] += p.a;
        }
      }
      const int count = factor * factor;
      small.At(x, y) = {static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                        static_cast<std::uint8_t>(sum[2] / count), static_cast<std::uint8_t>(sum[3] / count)};
    }
  }
  return small;
}

// The size must be a multiple of four, or a fifth row would get ids above 16, which have no grey
// below.
Image PaintTileBed(int size) {
  // Four rows of four tiles, each a little out of square, so that the bed looks laid by hand yet repeats exactly.
  constexpr int kTiles = 4;
  const int pitch = size / kTiles;
  RegionMask tiles{.size = {size, size}, .ids = std::vector<std::uint16_t>(static_cast<std::size_t>(size) * size)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int row = y / pitch;
      // Odd rows move by half a tile and wrap around: at size 64, x = 60 and x = 3 in row 1 both
      // fall in column 0, id 5, so that tile continues across the seam.
      const int shift = row % 2 == 0 ? 0 : pitch / 2;
      const int column = ((x + shift) % size) / pitch;
      tiles.At(x, y) = static_cast<std::uint16_t>(1 + row * kTiles + column);
    }
  }
  // The grout is laid on a copy with a margin, so that the tiles at the edges get it on their outer sides too.
  RegionMask wrapped{.size = {size * 3, size * 3}};
  wrapped.ids.resize(static_cast<std::size_t>(wrapped.size.x) * wrapped.size.y);
  for (int y = 0; y < wrapped.size.y; ++y) {
    for (int x = 0; x < wrapped.size.x; ++x) wrapped.At(x, y) = tiles.At(x % size, y % size);
  }
  const RegionMask grouted = LayGrout(wrapped, 1.5f);
  MosaicSource source{.size = wrapped.size};
  for (int id = 1; id <= kTiles * kTiles; ++id) {
    const auto grey = static_cast<std::uint8_t>(150 + 30 * Jitter(id * 7));
    // The greys stay within 120 and 180, so the cast needs no clamp. PaintArtwork reads only the
    // number and colour of a region, so the rest stays unset.
    source.regions.push_back({.number = id, .color = {grey, grey, grey, 255}});
  }
  const Image art = PaintArtwork(source, grouted, {70, 70, 74, 255});
  Image bed({size, size});
  for (int y = 0; y < size; ++y) {
    // Only the middle copy is kept; the frame of grout that LayGrout puts around the whole lies in
    // the outer ones.
    for (int x = 0; x < size; ++x) bed.At(x, y) = art.At(x + size, y + size);
  }
  return bed;
}

}  // namespace Brackenhold::MosaicArt
