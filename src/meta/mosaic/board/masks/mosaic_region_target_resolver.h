// Reads region-id masks: analyses every region of one, and answers where a tile should land and what shape it has.
// Nothing here logs or throws: every failure is a false result.
#pragma once

#include <optional>
#include <span>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "meta/mosaic/board/masks/mosaic_region_mask_cache.h"

namespace Brackenhold::Meta::Mosaic::MosaicRegionTargetResolver {

/// R + 256 × G; blue and alpha are ignored, and 0 names no region.
constexpr int DecodeMaskId(Pixel pixel) { return pixel.r + 256 * pixel.g; }

/// The id under a normalised point, which is clamped to the mask, so that 1 reads the last column or row. It asks the
/// mask's analysis, not its pixels: a tap reads no picture.
int MaskIdAt(const MosaicRegionMaskCache& mask, Vec2 normalizedPoint);

/// The pixels of a data texture, rows from the bottom up; none when the texture cannot hand them out.
std::optional<Image> ReadPixels(const SharedTexture& texture);

/// Analyses the whole mask. A mask that holds no region gives false, with an empty cache in `cache`.
bool TryCreateCache(const Image& mask, std::optional<MosaicRegionMaskCache>& cache);
bool TryCreateCache(const SharedTexture& mask, std::optional<MosaicRegionMaskCache>& cache);

/// The centre of the region's target pixel in normalised mask space; (0, 0) when there is none.
bool TryGetNormalizedInteriorPoint(const MosaicRegionMaskCache* cache, int regionMaskId, Vec2& point);
bool TryGetNormalizedInteriorPoint(const SharedTexture& mask, int regionMaskId, Vec2& point);

bool TryExtractShape(const MosaicRegionMaskCache* cache, int regionMaskId, std::optional<MosaicRegionMaskShape>& shape);
bool TryExtractShape(const SharedTexture& mask, int regionMaskId, std::optional<MosaicRegionMaskShape>& shape);

Vec2 GetNormalizedPixelCenter(int index, int width, int height);

/// Fills a silhouette with the artwork pixel under the centre of each of its pixels, so that mask and artwork may
/// differ in size. `visualPixels` is the plain silhouette first, so that a caller that gets false can still show it.
bool TryBuildCachedArtworkPixels(std::span<const Pixel> artworkPixels, int artworkWidth, int artworkHeight,
                                 int maskWidth, int maskHeight, const MosaicRegionMaskShape* shape,
                                 std::vector<Pixel>& visualPixels);
bool TryBuildArtworkPixels(const SharedTexture& artwork, const SharedTexture& mask, const MosaicRegionMaskShape* shape,
                           std::vector<Pixel>& visualPixels);

}  // namespace Brackenhold::Meta::Mosaic::MosaicRegionTargetResolver
