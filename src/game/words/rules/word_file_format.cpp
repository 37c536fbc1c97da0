/*
 * Cuts the text of the word files into views of the caller's buffer. Nothing is copied, so that
 * buffer must outlive the results. Both parsers consume their input from the front through one
 * helper.
 */
#include "game/words/rules/word_file_format.h"

#include <algorithm>

namespace Brackenhold::Game::WordFiles {
namespace {

/// Removes the text up to and including the first `separator`, and gives what stood before it.
std::string_view TakeUntil(std::string_view& text, char separator) {
  const std::string_view taken = text.substr(0, text.find(separator));
  // With no separator left `taken` is the whole text, hence the cap: "ab" removes min(3, 2) units
  // and ends the caller's loop.
  text.remove_prefix(std::min(taken.size() + 1, text.size()));
  return taken;
}

}  // namespace

std::vector<std::string_view> NonEmptyLines(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    std::string_view line = TakeUntil(content, '\n');
    while (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::optional<MeaningLine> ParseMeaningLine(std::string_view line) {
  if (std::ranges::count(line, '\t') != 2) return std::nullopt;
  // Braced initialisers run in order, so `line` has lost two fields when it becomes the meaning.
  const MeaningLine fields{.key = TakeUntil(line, '\t'), .spelling = TakeUntil(line, '\t'), .meaning = line};
  if (fields.key.empty() || fields.meaning.empty()) return std::nullopt;
  return fields;
}

}  // namespace Brackenhold::Game::WordFiles
