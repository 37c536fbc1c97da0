/*
 * Reads the shipped word table whole and keeps the first cell of each data row.
 */
#include "game/menu/level_loader.h"

#include <utility>

#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace Brackenhold::Game::LevelLoader {

std::vector<std::string> LoadFromFile() {
  const std::string text = Files::Read(Files::Shipped("levels/filtered_words_for_general_form.csv"));
  std::vector<std::string> words;
  bool isHeader = true;
  for (const std::string& line : Text::Split(text, "\n")) {
    if (std::exchange(isHeader, false)) continue;
    // Without a comma, find gives npos and substr keeps the whole line; "abc,5" gives "abc".
    words.push_back(line.substr(0, line.find(',')));
  }
  return words;
}

}  // namespace Brackenhold::Game::LevelLoader
