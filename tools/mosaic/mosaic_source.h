// A mosaic's source: an SVG drawing with one path a region, each carrying its id, its colour family and its colour.
//
//   <svg width="1024" height="1024" viewBox="0 0 1024 1024">
//     <title>The night lantern</title>
//     <path id="r001" class="warm" fill="#F08A24" d="M 10 10 L 90 10 L 50 80 Z"/>
//   </svg>
//
// A region's id is "r" and its number, which is also the id its texels carry in the mask, so neither may change once
// the picture has shipped: progress stores the ids. Later paths lie over earlier ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace Brackenhold::MosaicArt {

/// The five families of colour, as the five shards restore them.
inline constexpr std::string_view kFamilies[] = {"warm", "blue", "green", "neutral", "dark"};

struct SourceRegion {
  std::string id;
  /// The number in the id: the region's id in the mask.
  int number = 0;
  std::string family;
  Pixel color;
  /// The path's data and fill rule, as written.
  std::string pathData;
  std::string fillRule;
};

struct MosaicSource {
  PixelSize size{0};
  std::string title;
  std::vector<SourceRegion> regions;
};

/// Throws std::runtime_error, naming the fault and the region, when the document is not such a source.
MosaicSource ParseMosaicSource(std::string_view document);

/// A part of the drawing, in its pixels.
struct PixelBox {
  PixelSize min{0};
  PixelSize size{0};
};

/// Where a region's path may paint: the bounds of its points, which hold its curves too, when it uses only absolute
/// commands; else the whole drawing.
PixelBox RegionBounds(const MosaicSource& source, const SourceRegion& region);

/// The document of one region alone, white on nothing, showing the part `bounds` of the drawing at one pixel to the
/// pixel.
std::string RegionDocument(const SourceRegion& region, const PixelBox& bounds);

}  // namespace Brackenhold::MosaicArt
