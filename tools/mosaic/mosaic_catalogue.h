// The pictures of the catalogue, made from their sources in the catalogue's order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Brackenhold::MosaicArt {

/// Each picture's texture is this many times as wide as its card's.
inline constexpr int kCardShrink = 4;
/// Half the width of the grout between two regions, in texels of the picture.
inline constexpr float kGroutRadius = 2.2f;

/// Reads "catalogue.txt" of `sources` (a picture's id and the term of its name on each line, in the order that the
/// collection shows them) and the SVG source of each, "ID.svg", and writes into `assets`: "mosaic/ID.png",
/// "mosaic/ID_mask.png", "mosaic/ID_card.png", "mosaic/ID_card_mask.png", "mosaic/patterns.json" and
/// "Textures/MosaicEmptyBackground64.png". Returns what would spoil a picture in play, each naming it; nothing is
/// written for a picture with faults. Throws std::runtime_error for a source that cannot be read.
std::vector<std::string> MakeCatalogue(const std::filesystem::path& sources, const std::filesystem::path& assets);

}  // namespace Brackenhold::MosaicArt
