/*
 * Reads comma-separated text into rows that are looked up by column name, and converts single
 * cells to and from their written forms. ReadTable drives the reading: it loads the lines,
 * normalises the first as headers and pairs every further line that is not blank with them. The
 * value parsers report bad text through a fallback, an empty optional or -1, so one odd cell does
 * not stop an import.
 */
#include "leveldesign/files/csv.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace Brackenhold::LevelDesignTool {
namespace {

std::string_view WithoutByteOrderMark(std::string_view text) {
  while (text.starts_with(Csv::kByteOrderMark)) text.remove_prefix(Csv::kByteOrderMark.size());
  return text;
}

Csv::Row MakeRow(const std::vector<std::string>& headers, std::vector<std::string> cells) {
  // Bringing the row to the width of the headers fills missing cells with empty text, drops
  // surplus ones and keeps the indexing below in range.
  cells.resize(headers.size());
  Csv::Row row;
  for (std::size_t column = 0; column < headers.size(); ++column) {
    // find stops at the first equal header, so when two columns share a name the left one is kept
    // and the other ignored.
    const bool isFirstOfItsName = std::ranges::find(headers, headers[column]) == headers.begin() + column;
    if (isFirstOfItsName) row.cells.emplace_back(headers[column], std::move(cells[column]));
  }
  return row;
}

}  // namespace

std::string Csv::Row::Get(Names names) const {
  for (const std::string_view name : names) {
    // Headers are stored trimmed and in lower case and the comparison is exact, so the names must
    // be given in lower case.
    const auto cell = std::ranges::find(cells, name, &decltype(cells)::value_type::first);
    if (cell != cells.end()) return cell->second;
  }
  return "";
}

std::optional<std::vector<std::string>> Csv::ReadLines(const Path& path) {
  const auto text = Files::TryRead(path);
  if (!text) return std::nullopt;
  return Text::Lines(Text::RepairUtf8(WithoutByteOrderMark(*text)));
}

std::vector<Csv::Row> Csv::ReadTable(const Path& path, std::vector<std::string>& messages) {
  const auto lines = ReadLines(path);
  if (!lines || lines->empty()) {
    // No lines at all means that the read failed, while an empty list means that the file had no
    // content.
    messages.push_back((lines ? "CSV file is empty: " : "CSV file does not exist: ") + path.string());
    return {};
  }
  std::vector<std::string> headers = ParseLine(lines->front());
  for (std::string& header : headers) header = NormalizeHeader(header);
  std::vector<Row> rows;
  for (auto line = lines->begin() + 1; line != lines->end(); ++line) {
    if (!Text::IsBlank(*line)) rows.push_back(MakeRow(headers, ParseLine(*line)));
  }
  return rows;
}

std::vector<std::string> Csv::ParseLine(std::string_view line) {
  // One field exists from the start, so an empty line gives one empty field and "a," gives two.
  std::vector<std::string> fields(1);
  bool inQuotes = false;
  for (std::size_t index = 0; index < line.size(); ++index) {
    // Inside quotes a doubled quote stands for one, and the extra step of index skips its twin.
    // This must be tested before the single quote, which would otherwise close the field: "say
    // ""hi"", now",x gives the fields say "hi", now and x.
    if (inQuotes && line.substr(index).starts_with("\"\"")) {
      fields.back() += line[++index];
    } else if (line[index] == '"') {
      inQuotes = !inQuotes;
    } else if (line[index] == ',' && !inQuotes) {
      fields.emplace_back();
    } else {
      fields.back() += line[index];
    }
  }
  return fields;
}

std::string Csv::Escape(std::string_view value) {
  if (value.find_first_of(",\"\n\r") == std::string_view::npos) return std::string(value);
  // Quotes inside are doubled so that ParseLine turns them back into single ones.
  return '"' + Text::Replace(value, "\"", "\"\"") + '"';
}

std::string Csv::CleanCell(std::string_view value) { return std::string(WithoutByteOrderMark(Text::Trim(value))); }

std::string Csv::NormalizeHeader(std::string_view value) { return Text::ToLower(CleanCell(value)); }

std::string Csv::FirstNonEmpty(Names values) {
  for (const std::string_view value : values) {
    if (std::string clean = CleanCell(value); !Text::IsBlank(clean)) return clean;
  }
  return "";
}

std::optional<float> Csv::TryParseFloat(std::string_view value) {
  const auto number = Text::ParseFloat(Text::TrimEnd(Text::Trim(value), "%"));
  // Text that parses as infinity or not-a-number is refused, so it cannot spread through later
  // sums.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

float Csv::ParseFloat(std::string_view value, float fallback) { return TryParseFloat(value).value_or(fallback); }

int Csv::ParseInt(std::string_view value, int fallback) { return Text::ParseInt(value).value_or(fallback); }

float Csv::ParseRate(std::string_view value) {
  const auto number = TryParseFloat(value);
  if (!number) return -1;
  // The sign decides for small values: "0.5%" is 0.005 but "0.5" is 0.5. Without a sign, 1 means
  // 100 percent and 1.5 means 0.015.
  return *number > 1 || Text::Trim(value).ends_with('%') ? *number / 100 : *number;
}

bool Csv::ParseBool(std::string_view value, bool fallback) {
  constexpr std::string_view kYes[] = {"1", "true", "yes", "y", "locked", "freeze", "frozen"};
  const std::string word = Text::ToLower(Text::Trim(value));
  // The fallback is for blank cells only; any other word outside the list, such as "maybe", reads
  // as false.
  return word.empty() ? fallback : std::ranges::count(kYes, word) > 0;
}

std::vector<std::string> Csv::SplitTags(std::string_view value) {
  return Text::SplitAny(value, ";|,", {.trim = true, .skipEmpty = true});
}

}  // namespace Brackenhold::LevelDesignTool
