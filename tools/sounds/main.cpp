// Synthesises the game's sounds into a folder, while the game is built.
#include <fmt/format.h>

#include <exception>
#include <filesystem>

#include "sounds/score.h"

int main(int argc, char** argv) try {
  if (argc != 2) {
    fmt::print(stderr, "Usage: lurbin-sounds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (const auto& [name, track] : Brackenhold::Sounds::ComposeSounds()) track.Save(folder / (name + ".wav"));
} catch (const std::exception& error) {
  fmt::print(stderr, "lurbin-sounds: {}\n", error.what());
  return 1;
}
