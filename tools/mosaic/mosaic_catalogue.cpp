/*
 * Takes each picture of the catalogue from its SVG source to four PNGs and an entry in the table.
 * The full mask is made first, and the card's mask, the artwork and the measured regions all
 * derive from it, so their outlines agree. Faults are gathered over all pictures, while a source
 * that cannot be parsed ends the run with an exception.
 */
#include "mosaic/mosaic_catalogue.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

#include "engine/storage/files.h"
#include "mosaic/mosaic_source.h"
#include "mosaic/pattern_table.h"
#include "mosaic/region_mask.h"

namespace Brackenhold::MosaicArt {
namespace {

constexpr Pixel kGrout{10, 18, 33, 255};
// PaintTileBed needs a multiple of four; the name of the written file carries this number too.
constexpr int kTileBedSize = 64;

struct Entry {
  std::string id;
  std::string nameTerm;
};

// The first two words of a line count and further ones are ignored. A line of blanks alone is not
// empty, so it throws.
std::vector<Entry> ReadCatalogue(const std::filesystem::path& file) {
  std::istringstream lines(Files::Read(file));
  std::vector<Entry> entries;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.starts_with('#')) continue;
    std::istringstream words(line);
    Entry entry;
    if (!(words >> entry.id >> entry.nameTerm)) {
      throw std::runtime_error(fmt::format("The catalogue's line \"{}\" is no id and term", line));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace

std::vector<std::string> MakeCatalogue(const std::filesystem::path& sources, const std::filesystem::path& assets) {
  PatternTable table;
  std::vector<std::string> faults;
  for (const Entry& entry : ReadCatalogue(sources / "catalogue.txt")) {
    MosaicSource source;
    try {
      source = ParseMosaicSource(Files::Read(sources / (entry.id + ".svg")));
    } catch (const std::runtime_error& error) {
      throw std::runtime_error(fmt::format("{}: {}", entry.id, error.what()));
    }
    const RegionMask mask = LayGrout(PartitionRegions(source), kGroutRadius);
    const RegionMask cardMask = Shrink(mask, kCardShrink);
    std::vector<std::string> found = CheckMask(source, mask);
    // A small region can survive in the full mask and still fall between the texels that the card
    // keeps.
    for (const std::string& fault : CheckMask(source, cardMask)) found.push_back(fault + " on its card");
    if (!found.empty()) {
      for (const std::string& fault : found) faults.push_back(fmt::format("{}: {}", entry.id, fault));
      // Going on with the next picture lets one run report the faults of all of them.
      continue;
    }

    const Image artwork = PaintArtwork(source, mask, kGrout);
    const std::string stem = "mosaic/" + entry.id;
    artwork.WritePng(assets / (stem + ".png"));
    MaskImage(mask).WritePng(assets / (stem + "_mask.png"));
    Shrink(artwork, kCardShrink).WritePng(assets / (stem + "_card.png"));
    MaskImage(cardMask).WritePng(assets / (stem + "_card_mask.png"));
    // The size is read before the entry is added, so the first picture gets number 1.
    table.patterns.push_back({.patternId = entry.id,
                              .displayName = entry.nameTerm,
                              .collectionNumber = static_cast<int>(table.patterns.size()) + 1,
                              .artwork = stem + ".png",
                              .mask = stem + "_mask.png",
                              .cardArtwork = stem + "_card.png",
                              .cardMask = stem + "_card_mask.png",
                              .regions = TableRegions(source, mask)});
  }
  // The PNGs of faultless pictures are written by now, but a table with gaps in its numbers never
  // is.
  if (!faults.empty()) return faults;
  Files::Write(assets / "mosaic/patterns.json", ToJsonText(table));
  PaintTileBed(kTileBedSize).WritePng(assets / "Textures/MosaicEmptyBackground64.png");
  return faults;
}

}  // namespace Brackenhold::MosaicArt
