// What a region-id mask says about each of its regions: which pixels it covers, its box and the pixel a tile aims at.
//
// A mask is read as one array of width × height pixels whose row 0 is the bottom edge of the picture, so pixel index i
// stands for column i mod width and row i div width, and normalised points have (0, 0) at the lower left.
#pragma once

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace Brackenhold::Meta::Mosaic {

/// The analysis of one mask; it never changes once made.
class MosaicRegionMaskCache {
 public:
  struct RegionAnalysis {
    /// Ascending.
    std::vector<int> PixelIndices;
    /// Inclusive bounds in mask pixels.
    int MinimumX = 0;
    int MinimumY = 0;
    int MaximumX = 0;
    int MaximumY = 0;
    /// The region's own pixel nearest its centroid, so that a ring or a crescent is aimed at on its own area.
    int InteriorIndex = 0;
  };

  MosaicRegionMaskCache(int width, int height, std::map<int, RegionAnalysis> analyses)
      : _analyses(std::move(analyses)), SourceWidth(width), SourceHeight(height) {}

  int RegionCount() const { return static_cast<int>(_analyses.size()); }
  /// Null for an id that no pixel carries.
  const RegionAnalysis* TryGetAnalysis(int regionMaskId) const {
    const auto found = _analyses.find(regionMaskId);
    return found == _analyses.end() ? nullptr : &found->second;
  }
  /// The id of the region that covers the pixel, 0 where none does: its box first, then its sorted pixels.
  int RegionIdAt(int column, int row) const {
    const int index = row * SourceWidth + column;
    for (const auto& [id, region] : _analyses) {
      const bool inBox =
          column >= region.MinimumX && column <= region.MaximumX && row >= region.MinimumY && row <= region.MaximumY;
      if (inBox && std::ranges::binary_search(region.PixelIndices, index)) return id;
    }
    return 0;
  }

 private:
  std::map<int, RegionAnalysis> _analyses;

 public:
  const int SourceWidth;
  const int SourceHeight;
};

/// One region cut out of its mask: a silhouette as large as the region's box.
struct MosaicRegionMaskShape {
  int Width = 0;
  int Height = 0;
  /// Width × Height, from the bottom row up: region pixels opaque white, the rest transparent black.
  std::vector<Pixel> Pixels;
  /// The centre of the target pixel in the mask's normalised space.
  Vec2 NormalizedInteriorPoint{0};
  Vec2 NormalizedBoundsMin{0};
  Vec2 NormalizedBoundsMax{0};
  /// The centre of the target pixel within the silhouette's own box, 0 to 1 on each axis.
  Vec2 Pivot{0};
};

}  // namespace Brackenhold::Meta::Mosaic
