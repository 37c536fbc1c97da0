// The table of the pictures that the generator writes beside them, "mosaic/patterns.json": what the game builds its
// patterns from. Positions and mask ids are the numbers of the region ids; points are fractions of the picture
// from its lower left corner.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "mosaic/mosaic_source.h"
#include "mosaic/region_mask.h"

namespace Brackenhold::MosaicArt {

struct TableRegion {
  std::string regionId;
  int position = 0;
  /// One of the five families: the shard that restores the region.
  std::string family;
  /// "#RRGGBB", the region's colour in the artwork.
  std::string color;
  int regionMaskId = 0;
  std::string shape = "Diamond";
  std::vector<float> normalizedCenter;
  std::vector<float> normalizedSize;
  float rotation = 0;
  LURBIN_JSON(regionId, position, family, color, regionMaskId, shape, normalizedCenter, normalizedSize, rotation)
};

struct TablePattern {
  std::string patternId;
  /// The term of its name.
  std::string displayName;
  int collectionNumber = 0;
  /// Shipped PNGs, rows from the top as PNGs hold them.
  std::string artwork;
  std::string mask;
  std::string cardArtwork;
  std::string cardMask;
  std::vector<TableRegion> regions;
  LURBIN_JSON(patternId, displayName, collectionNumber, artwork, mask, cardArtwork, cardMask, regions)
};

struct PatternTable {
  std::vector<TablePattern> patterns;
  LURBIN_JSON(patterns)
};

/// The regions of a source, measured on its mask.
std::vector<TableRegion> TableRegions(const MosaicSource& source, const RegionMask& mask);

}  // namespace Brackenhold::MosaicArt
