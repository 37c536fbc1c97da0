// Reads the list of general-form words that level design starts from: a shipped comma-separated table with a header.
#pragma once

#include <string>
#include <vector>

namespace Brackenhold::Game::LevelLoader {

/// The first column of every row after the header, in order. A final line feed gives a last, empty entry.
std::vector<std::string> LoadFromFile();

}  // namespace Brackenhold::Game::LevelLoader
