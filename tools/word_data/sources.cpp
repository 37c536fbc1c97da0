/*
 * Drops empty lines and comments before splitting into words, so a "#" hides a line only as its
 * very first character.
 */
#include "word_data/sources.h"

#include "engine/core/text.h"

namespace Brackenhold::WordData {

std::vector<std::string> ReadLines(const Path& file) {
  std::vector<std::string> lines = Text::Lines(Files::Read(file));
  std::erase_if(lines, [](const std::string& line) { return line.empty() || line.starts_with('#'); });
  return lines;
}

std::vector<std::string> ReadWords(const Path& file) {
  return Text::Split(Text::Join(ReadLines(file), " "), " ", {.skipEmpty = true});
}

}  // namespace Brackenhold::WordData
