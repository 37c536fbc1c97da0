/*
 * Reads the drawing by searching its text for tags, not with an XML parser, so sources have to
 * keep to the plain form that the header shows. ParseMosaicSource takes the size from the root
 * element, then turns each path, in document order, into a region that has passed ReadRegion's
 * checks; the first fault throws. RegionBounds and RegionDocument serve the drawing of the mask
 * later: one narrows the area to draw, the other wraps a single path as a document of that area.
 */
#include "mosaic/mosaic_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

namespace Brackenhold::MosaicArt {
namespace {

using Attributes = std::map<std::string, std::string, std::less<>>;

/// The attributes of the element that starts at `at`, which points at its "<".
Attributes AttributesOf(std::string_view document, std::size_t at) {
  // The first ">" ends the element, so no attribute's value may contain one.
  const std::size_t end = document.find('>', at);
  if (end == std::string_view::npos) throw std::runtime_error("An element is not closed");
  const std::string_view element = document.substr(at, end - at);
  Attributes attributes;
  std::size_t cursor = element.find_first_of(" \t\r\n");
  while (cursor != std::string_view::npos) {
    const std::size_t equals = element.find('=', cursor);
    // After the last value only a slash or blanks are left, and the missing "=" ends the loop.
    if (equals == std::string_view::npos) break;
    const std::size_t open = element.find('"', equals);
    const std::size_t close = open == std::string_view::npos ? open : element.find('"', open + 1);
    if (close == std::string_view::npos) throw std::runtime_error("An attribute's value is not quoted");
    std::string_view name = element.substr(cursor, equals - cursor);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    // When a name occurs twice, emplace keeps the first value.
    attributes.emplace(name, element.substr(open + 1, close - open - 1));
    cursor = close + 1;
  }
  return attributes;
}

// The whole text must be the number: "1024px", a leading blank or an overflow gives nothing.
std::optional<int> Number(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "#F08A24" is read as one number, whose bytes give 240, 138 and 36. The end is compared because
// from_chars stops without an error at the first character that is no hex digit, as in "#12345G".
std::optional<Pixel> HexColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  unsigned value = 0;
  const auto [end, fault] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  if (fault != std::errc() || end != text.data() + 7) return std::nullopt;
  return Pixel{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value), 255};
}

// An empty value counts as missing, so callers get at least one character.
std::string Required(const Attributes& attributes, std::string_view name, std::string_view what) {
  const auto found = attributes.find(name);
  if (found == attributes.end() || found->second.empty()) {
    throw std::runtime_error(fmt::format("{} has no {}", what, name));
  }
  return found->second;
}

SourceRegion ReadRegion(const Attributes& attributes) {
  SourceRegion region;
  region.id = Required(attributes, "id", "A path");
  const std::string what = fmt::format("Region {}", region.id);
  // The id is not empty here, so substr(1) cannot throw. "r001" gives 1; "r01" is too short, and
  // "r-01" parses as -1 and fails the range.
  const std::string_view digits = std::string_view(region.id).substr(1);
  const std::optional<int> number = region.id.starts_with('r') && digits.size() >= 3 ? Number(digits) : std::nullopt;
  // The mask stores ids in 16 bits and keeps 0 for grout, which sets both limits.
  if (!number || *number < 1 || *number > 65535) {
    throw std::runtime_error(
        fmt::format("{}: an id is r and a number of 1 to 65535, written with three digits or more", what));
  }
  region.number = *number;
  region.family = Required(attributes, "class", what);
  if (std::ranges::find(kFamilies, region.family) == std::end(kFamilies)) {
    throw std::runtime_error(fmt::format("{}: {} is none of the five families", what, region.family));
  }
  const std::optional<Pixel> color = HexColor(Required(attributes, "fill", what));
  if (!color) throw std::runtime_error(fmt::format("{}: its fill is no colour of the form #RRGGBB", what));
  region.color = *color;
  region.pathData = Required(attributes, "d", what);
  // The rule may be absent; RegionDocument then writes "nonzero", the default of SVG.
  if (const auto rule = attributes.find("fill-rule"); rule != attributes.end()) region.fillRule = rule->second;
  return region;
}

}  // namespace

MosaicSource ParseMosaicSource(std::string_view document) {
  const std::size_t root = document.find("<svg");
  if (root == std::string_view::npos) throw std::runtime_error("The source is no SVG document");
  const Attributes rootAttributes = AttributesOf(document, root);
  const std::optional<int> width = Number(Required(rootAttributes, "width", "The drawing"));
  const std::optional<int> height = Number(Required(rootAttributes, "height", "The drawing"));
  if (!width || !height || *width < 1 || *height < 1) {
    throw std::runtime_error("The drawing's width and height are whole numbers of pixels");
  }

  MosaicSource source{.size = {*width, *height}};
  if (const std::size_t title = document.find("<title>"); title != std::string_view::npos) {
    const std::size_t end = document.find("</title>", title);
    // 7 is the length of "<title>".
    source.title = std::string(document.substr(title + 7, end - title - 7));
  }
  std::set<int> numbers;
  // The order of the paths is kept, because PartitionRegions lets later regions paint over earlier
  // ones.
  for (std::size_t at = document.find("<path"); at != std::string_view::npos; at = document.find("<path", at + 1)) {
    SourceRegion region = ReadRegion(AttributesOf(document, at));
    // Comparing the ids would not do: "r001" and "r0001" differ, yet both carry number 1 and would
    // share their texels in the mask.
    if (!numbers.insert(region.number).second) {
      throw std::runtime_error(fmt::format("Region {}: its number is taken by another region", region.id));
    }
    source.regions.push_back(std::move(region));
  }
  if (source.regions.empty()) throw std::runtime_error("The drawing has no region");
  return source;
}

// The points of "M 10 10 L 90 10 L 50 80 Z" span 10,10 to 90,80; with a margin of one pixel the
// box starts at 9,9 and measures 82 by 72. Data that does not read as pairs of numbers gets the
// whole drawing, which is slower to draw but cuts nothing off.
PixelBox RegionBounds(const MosaicSource& source, const SourceRegion& region) {
  const PixelBox whole{.size = source.size};
  const std::string_view data = region.pathData;
  // Only these take absolute points, two numbers each, so their numbers pair into x and y.
  if (data.find_first_not_of("MLCQSTZ0123456789.-+eE ,\t\r\n") != std::string_view::npos) return whole;
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high(std::numeric_limits<float>::lowest());
  std::vector<float> numbers;
  const char* cursor = data.data();
  const char* end = data.data() + data.size();
  while (cursor < end) {
    if (std::string_view("MLCQSTZ ,\t\r\n").find(*cursor) != std::string_view::npos) {
      ++cursor;
      continue;
    }
    float value = 0;
    // from_chars takes no leading plus, so a number written "+5" also leads to the whole drawing.
    const auto [next, fault] = std::from_chars(cursor, end, value);
    if (fault != std::errc()) return whole;
    numbers.push_back(value);
    cursor = next;
  }
  if (numbers.size() < 2 || numbers.size() % 2 != 0) return whole;
  for (std::size_t i = 0; i < numbers.size(); i += 2) {
    low = glm::min(low, Vec2(numbers[i], numbers[i + 1]));
    high = glm::max(high, Vec2(numbers[i], numbers[i + 1]));
  }
  // The margin keeps pixels that an edge covers in part. For a path beyond the drawing both
  // corners clamp to the same side, and the box comes out empty.
  const PixelSize min = glm::clamp(PixelSize(glm::floor(low)) - 1, PixelSize(0), source.size);
  const PixelSize max = glm::clamp(PixelSize(glm::ceil(high)) + 1, PixelSize(0), source.size);
  return {.min = min, .size = max - min};
}

// The view box is as large as the document, so one unit stays one pixel, and its origin moves the
// corner of the bounds to 0,0.
std::string RegionDocument(const SourceRegion& region, const PixelBox& bounds) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{2}" height="{3}" viewBox="{0} {1} {2} {3}">)"
                     R"(<path fill="#ffffff" fill-rule="{4}" d="{5}"/></svg>)",
                     bounds.min.x, bounds.min.y, bounds.size.x, bounds.size.y,
                     region.fillRule.empty() ? "nonzero" : region.fillRule, region.pathData);
}

}  // namespace Brackenhold::MosaicArt
