// The line formats of the word files. The results point into the text they were given.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Brackenhold::Game::WordFiles {

inline constexpr std::string_view kByteOrderMark = "\uFEFF";

/// Splits at line feeds, and drops trailing carriage returns and empty lines.
std::vector<std::string_view> NonEmptyLines(std::string_view content);

struct MeaningLine {
  std::string_view key;
  std::string_view spelling;
  std::string_view meaning;
};

/// None unless the line has exactly three fields, with a key and a meaning.
std::optional<MeaningLine> ParseMeaningLine(std::string_view line);

}  // namespace Brackenhold::Game::WordFiles
