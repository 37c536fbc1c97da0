// Designers' spreadsheets as text: lines, cells and the loose ways their values are written.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/files.h"

namespace Brackenhold::LevelDesignTool {
namespace Csv {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

using Names = std::initializer_list<std::string_view>;

/// A data row: its cells under their normalised headers, in the order of the columns.
struct Row {
  std::vector<std::pair<std::string, std::string>> cells;

  /// The cell of the first of `names` that is a column, even when that cell is empty.
  std::string Get(Names names) const;
};

/// None when the file cannot be read.
std::optional<std::vector<std::string>> ReadLines(const Path& path);
/// A record never spans lines. A short row reads as if its missing cells were empty.
std::vector<Row> ReadTable(const Path& path, std::vector<std::string>& messages);

std::vector<std::string> ParseLine(std::string_view line);
std::string Escape(std::string_view value);
std::string CleanCell(std::string_view value);
std::string NormalizeHeader(std::string_view value);
std::string FirstNonEmpty(Names values);

/// A percent sign is ignored, not applied.
std::optional<float> TryParseFloat(std::string_view value);
float ParseFloat(std::string_view value, float fallback = -1);
int ParseInt(std::string_view value, int fallback);
/// "85%", "85" and "0.85" are all 0.85; -1 for anything that is no number.
float ParseRate(std::string_view value);
bool ParseBool(std::string_view value, bool fallback);
std::vector<std::string> SplitTags(std::string_view value);

}  // namespace Csv
}  // namespace Brackenhold::LevelDesignTool
