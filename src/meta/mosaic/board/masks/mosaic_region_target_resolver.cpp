/*
 * Turns a picture whose pixel colours encode region ids into data per region, then cuts shapes and
 * artwork from it. TryCreateCache scans the pixels with one builder per id, and later questions
 * read the finished cache instead of the picture. The overloads that take a mask texture read and
 * analyse it anew on each call before they hand over to the cache overload, so repeated questions
 * are cheaper with a kept cache. TryExtractShape cuts a region down to its bounds, and the artwork
 * functions then colour that cut.
 */
#include "meta/mosaic/board/masks/mosaic_region_target_resolver.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace Brackenhold::Meta::Mosaic::MosaicRegionTargetResolver {
namespace {

constexpr Pixel kSilhouette{255, 255, 255, 255};

/// Pixel index i stands for column i mod width and row i div width.
constexpr int ColumnOf(int index, int width) { return index % width; }
constexpr int RowOf(int index, int width) { return index / width; }

/// Gathers one region while the mask is scanned.
class RegionAnalysisBuilder {
 public:
  // The minimum starts one past the last column and row and the maximum at -1, so the first Add
  // sets all four bounds.
  RegionAnalysisBuilder(int width, int height) : _minimumX(width), _minimumY(height) {}

  int Count() const { return static_cast<int>(_pixelIndices.size()); }

  void Add(int index, int sourceWidth) {
    _pixelIndices.push_back(index);
    const int x = ColumnOf(index, sourceWidth);
    const int y = RowOf(index, sourceWidth);
    _sumX += x;
    _sumY += y;
    _minimumX = std::min(_minimumX, x);
    _minimumY = std::min(_minimumY, y);
    _maximumX = std::max(_maximumX, x);
    _maximumY = std::max(_maximumY, y);
  }

  // Call once, and only after an Add: it reads the first index, divides by the count and moves the
  // index list out. The mean of a ring or a crescent can lie outside the region, so the region's
  // own pixel nearest to the mean becomes the interior point. Columns 0, 1 and 2 of one row have
  // their mean at 1 and give column 1; columns 0 and 1 tie around 0.5 and give column 0.
  MosaicRegionMaskCache::RegionAnalysis Build(int sourceWidth) {
    const double count = Count();
    const double centreX = _sumX / count;
    const double centreY = _sumY / count;
    int interior = _pixelIndices.front();
    double best = std::numeric_limits<double>::max();
    // Strictly nearer only, so a tie goes to the lowest row and then the lowest column.
    for (const int index : _pixelIndices) {
      const double dx = ColumnOf(index, sourceWidth) - centreX;
      const double dy = RowOf(index, sourceWidth) - centreY;
      const double distance = dx * dx + dy * dy;
      if (distance < best) {
        best = distance;
        interior = index;
      }
    }
    return {std::move(_pixelIndices), _minimumX, _minimumY, _maximumX, _maximumY, interior};
  }

 private:
  std::vector<int> _pixelIndices;
  double _sumX = 0;
  double _sumY = 0;
  int _minimumX;
  int _minimumY;
  int _maximumX = -1;
  int _maximumY = -1;
};

Vec2 PixelCentre(int index, const MosaicRegionMaskCache& cache) {
  return GetNormalizedPixelCenter(index, cache.SourceWidth, cache.SourceHeight);
}

const MosaicRegionMaskCache::RegionAnalysis* Lookup(const MosaicRegionMaskCache* cache, int regionMaskId) {
  // Id 0 marks pixels without a region, so ids below 1 never reach the cache. Callers turn the
  // null into a false result.
  if (!cache || regionMaskId < 1) return nullptr;
  return cache->TryGetAnalysis(regionMaskId);
}

}  // namespace

int MaskIdAt(const MosaicRegionMaskCache& mask, Vec2 normalizedPoint) {
  const auto texel = [](float fraction, int count) {
    // With 4 columns, 0.5 gives column 2, while 1.0 gives 4 and is clamped to 3.
    return std::clamp(static_cast<int>(std::floor(Clamp01(fraction) * static_cast<float>(count))), 0, count - 1);
  };
  // An empty mask has to leave before texel runs, because std::clamp is undefined when its upper
  // bound, here count - 1, lies below 0.
  if (mask.SourceWidth < 1 || mask.SourceHeight < 1) return 0;
  return mask.RegionIdAt(texel(normalizedPoint.x, mask.SourceWidth), texel(normalizedPoint.y, mask.SourceHeight));
}

std::optional<Image> ReadPixels(const SharedTexture& texture) {
  if (!texture) return std::nullopt;
  try {
    Image image = texture->Paint();
    // Callers index the pixels by the size of the image, so a picture that differs from its
    // texture's size counts as unreadable.
    if (image.Size() != texture->Size()) return std::nullopt;
    return image;
  } catch (const std::exception&) {
    // A texture that cannot give its pixels back is as good as unreadable.
    return std::nullopt;
  }
}

bool TryCreateCache(const Image& mask, std::optional<MosaicRegionMaskCache>& cache) {
  cache.reset();
  const int width = mask.Size().x;
  const int height = mask.Size().y;
  if (width < 1 || height < 1) return false;
  const int count = width * height;
  const Pixel* pixels = mask.Data();

  int largest = 0;
  // A first pass finds the largest id, so that the table below can be indexed by id directly. Two
  // bytes make an id, so it is at most 255 + 256 × 255 = 65535.
  for (int i = 0; i < count; ++i) largest = std::max(largest, DecodeMaskId(pixels[i]));

  std::vector<std::unique_ptr<RegionAnalysisBuilder>> builders(static_cast<std::size_t>(largest) + 1);
  for (int i = 0; i < count; ++i) {
    const int id = DecodeMaskId(pixels[i]);
    if (id == 0) continue;
    auto& builder = builders[id];
    // Ids may have gaps: an id that no pixel carries keeps a null slot and gets no analysis.
    if (!builder) builder = std::make_unique<RegionAnalysisBuilder>(width, height);
    builder->Add(i, width);
  }

  std::map<int, MosaicRegionMaskCache::RegionAnalysis> analyses;
  for (int id = 1; id <= largest; ++id) {
    if (builders[id] && builders[id]->Count() > 0) analyses.emplace(id, builders[id]->Build(width));
  }
  cache.emplace(width, height, std::move(analyses));
  return cache->RegionCount() > 0;
}

bool TryCreateCache(const SharedTexture& mask, std::optional<MosaicRegionMaskCache>& cache) {
  cache.reset();
  if (!mask || mask->Size().x < 1 || mask->Size().y < 1) return false;
  const std::optional<Image> pixels = ReadPixels(mask);
  if (!pixels) return false;
  return TryCreateCache(*pixels, cache);
}

bool TryGetNormalizedInteriorPoint(const MosaicRegionMaskCache* cache, int regionMaskId, Vec2& point) {
  point = Vec2(0);
  const auto* analysis = Lookup(cache, regionMaskId);
  if (!analysis) return false;
  point = PixelCentre(analysis->InteriorIndex, *cache);
  return true;
}

bool TryGetNormalizedInteriorPoint(const SharedTexture& mask, int regionMaskId, Vec2& point) {
  point = Vec2(0);
  std::optional<MosaicRegionMaskCache> cache;
  // The result can be ignored: an unreadable mask leaves the cache unset, and a mask without
  // regions gives a cache in which the lookup fails.
  TryCreateCache(mask, cache);
  return cache && TryGetNormalizedInteriorPoint(&*cache, regionMaskId, point);
}

bool TryExtractShape(const MosaicRegionMaskCache* cache, int regionMaskId,
                     std::optional<MosaicRegionMaskShape>& shape) {
  shape.reset();
  const auto* analysis = Lookup(cache, regionMaskId);
  if (!analysis) return false;

  const int sourceWidth = cache->SourceWidth;
  // Both bounds are inclusive, so columns 2 to 4 make a width of 3.
  const int width = analysis->MaximumX - analysis->MinimumX + 1;
  const int height = analysis->MaximumY - analysis->MinimumY + 1;
  MosaicRegionMaskShape cut{.Width = width, .Height = height, .Pixels = std::vector<Pixel>(width * height)};
  for (const int index : analysis->PixelIndices) {
    // Moves the pixel from the mask's grid to that of the cut. In a mask 8 wide with its minimum
    // at (2, 1), index 11 is column 3, row 1, and lands at (1, 0).
    const int x = ColumnOf(index, sourceWidth) - analysis->MinimumX;
    const int y = RowOf(index, sourceWidth) - analysis->MinimumY;
    cut.Pixels[x + y * width] = kSilhouette;
  }

  const Vec2 source(static_cast<float>(sourceWidth), static_cast<float>(cache->SourceHeight));
  const Vec2 minimum(static_cast<float>(analysis->MinimumX), static_cast<float>(analysis->MinimumY));
  // The half moves the target from the pixel's corner to its centre; the bounds stay on pixel
  // edges.
  const Vec2 target(static_cast<float>(ColumnOf(analysis->InteriorIndex, sourceWidth)) + 0.5f,
                    static_cast<float>(RowOf(analysis->InteriorIndex, sourceWidth)) + 0.5f);
  cut.NormalizedInteriorPoint = target / source;
  cut.NormalizedBoundsMin = minimum / source;
  // One is added to reach the far edge of the last pixel: columns 2 to 4 of 8 span 0.25 to 0.625.
  cut.NormalizedBoundsMax =
      Vec2(static_cast<float>(analysis->MaximumX + 1), static_cast<float>(analysis->MaximumY + 1)) / source;
  // The pivot is the same target measured within the cut: (3.5 - 2) / 3 = 0.5 for column 3 of
  // columns 2 to 4.
  cut.Pivot = (target - minimum) / Vec2(static_cast<float>(width), static_cast<float>(height));
  shape = std::move(cut);
  return true;
}

bool TryExtractShape(const SharedTexture& mask, int regionMaskId, std::optional<MosaicRegionMaskShape>& shape) {
  shape.reset();
  std::optional<MosaicRegionMaskCache> cache;
  TryCreateCache(mask, cache);
  return cache && TryExtractShape(&*cache, regionMaskId, shape);
}

// Width and height must be at least 1. Index 5 in a 4 × 2 grid is column 1, row 1, and gives
// (0.375, 0.75).
Vec2 GetNormalizedPixelCenter(int index, int width, int height) {
  return {(static_cast<float>(ColumnOf(index, width)) + 0.5f) / static_cast<float>(width),
          (static_cast<float>(RowOf(index, width)) + 0.5f) / static_cast<float>(height)};
}

bool TryBuildCachedArtworkPixels(std::span<const Pixel> artworkPixels, int artworkWidth, int artworkHeight,
                                 int maskWidth, int maskHeight, const MosaicRegionMaskShape* shape,
                                 std::vector<Pixel>& visualPixels) {
  visualPixels = shape ? shape->Pixels : std::vector<Pixel>();
  if (artworkWidth < 1 || artworkHeight < 1 || maskWidth < 1 || maskHeight < 1 || !shape) return false;
  // The product is taken in 64 bits, so that two large sides cannot overflow and match a wrong
  // pixel count.
  if (artworkPixels.empty() || std::ssize(artworkPixels) != std::int64_t{artworkWidth} * artworkHeight) return false;

  // The result is built apart and moved out at the end, so the silhouette in `visualPixels` is
  // never left half coloured.
  std::vector<Pixel> filled(shape->Pixels.size());
  // Halves round to even, as the bounds were made from whole pixels.
  const int startX = static_cast<int>(std::nearbyint(shape->NormalizedBoundsMin.x * static_cast<float>(maskWidth)));
  // Undoes the division made when the shape was cut: 0.25 × 8 gives row 2 again. Rounding matters
  // because a float product may fall just below the whole number. The mask size must be that of
  // the mask the shape came from, or the start shifts.
  const int startY = static_cast<int>(std::nearbyint(shape->NormalizedBoundsMin.y * static_cast<float>(maskHeight)));
  const auto source = [](int start, int offset, int maskSize, int artworkSize) {
    // Samples at the pixel's centre: mask column 1 of 4 has its centre at 0.375, which is column 3
    // in artwork 8 wide.
    const float centre = (static_cast<float>(start + offset) + 0.5f) / static_cast<float>(maskSize);
    return std::clamp(static_cast<int>(std::floor(centre * static_cast<float>(artworkSize))), 0, artworkSize - 1);
  };
  for (int row = 0; row < shape->Height; ++row) {
    const int sourceY = source(startY, row, maskHeight, artworkHeight);
    for (int column = 0; column < shape->Width; ++column) {
      const int at = column + row * shape->Width;
      const std::uint8_t alpha = shape->Pixels[at].a;
      if (alpha == 0) continue;
      const Pixel& art = artworkPixels[source(startX, column, maskWidth, artworkWidth) + sourceY * artworkWidth];
      // Colour comes from the artwork but alpha from the silhouette, so transparent artwork cannot
      // change the outline.
      filled[at] = {art.r, art.g, art.b, alpha};
    }
  }
  visualPixels = std::move(filled);
  return true;
}

bool TryBuildArtworkPixels(const SharedTexture& artwork, const SharedTexture& mask, const MosaicRegionMaskShape* shape,
                           std::vector<Pixel>& visualPixels) {
  // Set here as well, because the early returns below never reach the function that would set it.
  visualPixels = shape ? shape->Pixels : std::vector<Pixel>();
  if (!artwork || !mask || !shape) return false;
  const std::optional<Image> pixels = ReadPixels(artwork);
  if (!pixels) return false;
  // Only the size of the mask is needed here; its pixels are not read again.
  return TryBuildCachedArtworkPixels(
      std::span(pixels->Data(), static_cast<std::size_t>(pixels->Size().x) * pixels->Size().y), pixels->Size().x,
      pixels->Size().y, mask->Size().x, mask->Size().y, shape, visualPixels);
}

}  // namespace Brackenhold::Meta::Mosaic::MosaicRegionTargetResolver
