// A pattern's two pictures as the board uses them, read on a worker so that opening the board holds no frame: the
// mask decoded and analysed, the artwork decoded, and both kept as textures that draw without being decoded again.
// A shipped picture of a thousand pixels a side takes tens of milliseconds to decode, and its mask as long again to
// analyse.
#pragma once

#include <memory>

#include "engine/core/task.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "meta/mosaic/board/masks/mosaic_region_mask_cache.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

struct MosaicPatternPictures {
  /// Null when the mask's pixels cannot be read; without regions when it holds none.
  std::shared_ptr<const MosaicRegionMaskCache> analysis;
  /// The artwork's pixels, rows from the bottom up; null when there is none or it cannot be read.
  std::shared_ptr<const Image> artworkPixels;
  /// What the board's material draws: the decoded pictures, or the pattern's own where one could not be read.
  SharedTexture mask;
  SharedTexture artwork;
};

using SharedPatternPictures = std::shared_ptr<const MosaicPatternPictures>;

namespace MosaicPatternPictureReader {

/// The pictures of the pattern's mask and artwork. The pair last asked about is kept, by identity, with its reading
/// done or under way, so that every part of one board shares one reading and opening the same picture again reads
/// nothing; a reading of a pair asked about no longer is dropped as it ends. A mask that could not be read is not
/// kept, so that the next request reads it again.
Task<SharedPatternPictures> Read(const SharedTexture& mask, const SharedTexture& artwork);
inline Task<SharedPatternPictures> Read(const TilePatternSO& pattern) {
  return Read(pattern.RegionIdMaskTexture(), pattern.PatternTexture());
}

/// The pictures when they have been read; null while they are being read, when the mask could not be read, and for a
/// pair not asked about last. It starts no reading.
SharedPatternPictures IfRead(const SharedTexture& mask, const SharedTexture& artwork);
inline SharedPatternPictures IfRead(const TilePatternSO& pattern) {
  return IfRead(pattern.RegionIdMaskTexture(), pattern.PatternTexture());
}

/// The region under a normalised point of the picture (clamped to it, so that 1 is the last column or row); null over
/// grout, on an id that no region declares, or when the mask could not be read.
const TilePatternRegionDefinition* RegionAt(const TilePatternSO& pattern, const MosaicPatternPictures& pictures,
                                            Vec2 normalizedPoint);

}  // namespace MosaicPatternPictureReader
}  // namespace Brackenhold::Meta::Mosaic
