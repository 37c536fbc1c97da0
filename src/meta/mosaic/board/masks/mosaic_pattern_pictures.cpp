#include "meta/mosaic/board/masks/mosaic_pattern_pictures.h"

#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/core/workers.h"
#include "engine/render/data_texture.h"
#include "meta/mosaic/board/masks/mosaic_region_target_resolver.h"

namespace Brackenhold::Meta::Mosaic::MosaicPatternPictureReader {
namespace {

namespace Resolver = MosaicRegionTargetResolver;

struct KeptReading {
  std::weak_ptr<const Texture> mask;
  std::weak_ptr<const Texture> artwork;
  Task<SharedPatternPictures> reading;

  bool IsOf(const SharedTexture& maskAsked, const SharedTexture& artworkAsked) const {
    return reading && mask.lock() == maskAsked && artwork.lock() == artworkAsked;
  }
};
PerRun<KeptReading> kept;

/// A pattern's own pictures are painted only here, off the main thread, and one reading at a time, so that two
/// readings of the same picture never paint it at once.
std::mutex painting;

/// A decoded picture, drawn as it was decoded.
SharedTexture Decoded(std::shared_ptr<const Image> pixels, const SharedTexture& source) {
  return DataTexture::FromRows(std::move(pixels), source->GetSampling());
}

/// On a worker: owns its textures and touches nothing else of the engine.
MosaicPatternPictures ReadOnWorker(const SharedTexture& mask, const SharedTexture& artwork) {
  const std::scoped_lock lock(painting);
  MosaicPatternPictures read{.mask = mask, .artwork = artwork};
  if (std::optional<Image> maskPixels = Resolver::ReadPixels(mask)) {
    std::optional<MosaicRegionMaskCache> cache;
    Resolver::TryCreateCache(*maskPixels, cache);
    if (cache) read.analysis = std::make_shared<const MosaicRegionMaskCache>(std::move(*cache));
    read.mask = Decoded(std::make_shared<const Image>(std::move(*maskPixels)), mask);
  }
  if (std::optional<Image> artworkPixels = Resolver::ReadPixels(artwork)) {
    // The flying tiles' pictures read the same rows as the material.
    read.artworkPixels = std::make_shared<const Image>(std::move(*artworkPixels));
    read.artwork = Decoded(read.artworkPixels, artwork);
  }
  return read;
}

Task<SharedPatternPictures> StartReading(SharedTexture mask, SharedTexture artwork) {
  MosaicPatternPictures read = co_await RunOnWorker([mask, artwork] { return ReadOnWorker(mask, artwork); });
  // A mask that could not be read is read again at the next request.
  if (!read.analysis && kept->IsOf(mask, artwork)) *kept = {};
  co_return std::make_shared<const MosaicPatternPictures>(std::move(read));
}

}  // namespace

Task<SharedPatternPictures> Read(const SharedTexture& mask, const SharedTexture& artwork) {
  if (kept->IsOf(mask, artwork)) return kept->reading;
  *kept = {.mask = mask, .artwork = artwork, .reading = StartReading(mask, artwork)};
  return kept->reading;
}

SharedPatternPictures IfRead(const SharedTexture& mask, const SharedTexture& artwork) {
  const KeptReading& last = *kept;
  const bool read = last.IsOf(mask, artwork) && last.reading.Succeeded();
  return read ? last.reading.Result() : nullptr;
}

const TilePatternRegionDefinition* RegionAt(const TilePatternSO& pattern, const MosaicPatternPictures& pictures,
                                            Vec2 normalizedPoint) {
  if (!pictures.analysis) return nullptr;
  const int id = Resolver::MaskIdAt(*pictures.analysis, normalizedPoint);
  if (id < 1) return nullptr;
  for (const auto& region : pattern.Regions()) {
    if (region && region->RegionMaskId() == id) return &*region;
  }
  return nullptr;
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicPatternPictureReader
