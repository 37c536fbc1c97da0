// The region-id mask of a mosaic, worked out from its source, and the finished picture painted from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "mosaic/mosaic_source.h"

namespace Brackenhold::MosaicArt {

/// The region of every texel, rows from the top as a PNG holds them; 0 is grout, between and around regions.
struct RegionMask {
  PixelSize size{0};
  std::vector<std::uint16_t> ids;

  int At(int x, int y) const { return ids[static_cast<std::size_t>(y) * size.x + x]; }
  std::uint16_t& At(int x, int y) { return ids[static_cast<std::size_t>(y) * size.x + x]; }
};

/// Where each region's path covers at least half a texel, with no blending at all; later regions lie over earlier
/// ones, and texels that no region covers are 0.
RegionMask PartitionRegions(const MosaicSource& source);

/// Every texel nearer than `radius` to a texel of another region, or of none, becomes grout, so that every region
/// stands apart in clean lines of about twice that width.
RegionMask LayGrout(const RegionMask& partition, float radius);

/// A smaller copy that keeps ids exact: each texel takes the id at the middle of the block it stands for.
RegionMask Shrink(const RegionMask& mask, int factor);

/// The mask as the game reads it: red the low byte of the id, green the high one, blue 0, opaque.
Image MaskImage(const RegionMask& mask);

/// The faults that would spoil the picture in play: a region that paints no texel could never be restored, and an id
/// that no region declares names nothing.
std::vector<std::string> CheckMask(const MosaicSource& source, const RegionMask& mask);

/// The finished picture: every region in its colour, glazed as a fired tile is (lit from the upper left, its edge
/// softened into the grout and each tile a shade apart from its neighbours), set in dark grout.
Image PaintArtwork(const MosaicSource& source, const RegionMask& mask, Pixel grout);

/// A smaller copy, each texel the mean of the block it stands for.
Image Shrink(const Image& image, int factor);

/// A square bed of small unglazed tiles, which repeats without a seam: what shows through an empty socket.
Image PaintTileBed(int size);

}  // namespace Brackenhold::MosaicArt
