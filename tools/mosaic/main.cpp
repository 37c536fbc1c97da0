// Turns the mosaic's SVG sources into what the game shows, while the game is built: for every picture of the
// catalogue its artwork, its region-id mask, small copies of both for the cards, and the table of its regions; and
// the bed of tiles that shows through an empty socket. A picture whose regions the game could not restore fails the
// build.
#include <fmt/format.h>

#include <exception>

#include "mosaic/mosaic_catalogue.h"

int main(int argc, char** argv) try {
  if (argc != 3) {
    fmt::print(stderr, "Usage: lurbin-mosaic SOURCE_FOLDER ASSET_FOLDER\n");
    return 2;
  }
  const std::vector<std::string> faults = Brackenhold::MosaicArt::MakeCatalogue(argv[1], argv[2]);
  for (const std::string& fault : faults) fmt::print(stderr, "lurbin-mosaic: {}\n", fault);
  return faults.empty() ? 0 : 1;
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin-mosaic: {}\n", error.what());
  return 1;
}
