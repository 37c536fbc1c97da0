#include "engine/core/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Brackenhold::inline Engine {
namespace {

constexpr int kMaxWidth = 99;
constexpr size_t kNone = std::string_view::npos;

/// How many digits a number shows.
struct Digits {
  int minWhole = 1;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool grouped = false;
};

template <class Number>
bool IsNegative(Number number) {
  if constexpr (std::is_signed_v<Number>) return number < 0;
  return false;
}

template <class Number>
std::string Fixed(Number number, int decimals) {
  if constexpr (std::is_integral_v<Number>) {
    return fmt::format("{}{}{}", number, decimals > 0 ? "." : "", std::string(decimals, '0'));
  } else {
    return fmt::format("{:.{}f}", static_cast<double>(number), decimals);
  }
}

/// The number's digits without its sign.
template <class Number>
std::string Magnitude(Number number, Digits digits) {
  const std::vector<std::string> parts = Text::Split(Text::TrimStart(Fixed(number, digits.maxDecimals), "-0"), ".");
  std::string whole = parts.front();
  std::string decimals = parts.size() > 1 ? parts.back() : "";
  if (std::ssize(whole) < digits.minWhole) whole.insert(0, digits.minWhole - whole.size(), '0');
  if (digits.grouped) {
    for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, ",");
  }
  while (std::ssize(decimals) > digits.minDecimals && decimals.back() == '0') decimals.pop_back();
  return decimals.empty() ? whole : whole + "." + decimals;
}

bool IsZero(std::string_view digits) { return digits.find_first_of("123456789") == kNone; }

template <class Number>
std::string Signed(Number number, Digits digits) {
  const std::string magnitude = Magnitude(number, digits);
  return IsNegative(number) && !IsZero(magnitude) ? "-" + magnitude : magnitude;
}

/// One section of a picture: its digit places and the literal text around them.
struct Picture {
  explicit Picture(std::string_view section) {
    const size_t first = std::min(section.find_first_of("0#"), section.size());
    const size_t end = std::min(section.find_first_not_of("0#,.", first), section.size());
    const std::string_view places = section.substr(first, end - first);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view decimals = places.substr(std::min(whole.size() + 1, places.size()));
    before = section.substr(0, first);
    after = section.substr(end);
    digits = {.minWhole = static_cast<int>(std::ranges::count(whole, '0')),
              .minDecimals = static_cast<int>(std::ranges::count(decimals, '0')),
              .maxDecimals = static_cast<int>(decimals.size()),
              .grouped = whole.find(',') != kNone};
  }

  template <class Number>
  std::string Draw(Number number) const {
    const bool percent = after.find('%') != kNone;
    return before + (percent ? Magnitude(static_cast<double>(number) * 100, digits) : Magnitude(number, digits)) +
           after;
  }

  std::string before;
  std::string after;
  Digits digits;
};

/// Up to three sections: for positive numbers, negative numbers and zero.
template <class Number>
std::string DrawPicture(Number number, std::string_view style) {
  const std::vector<std::string> sections = Text::Split(style, ";");
  const std::string positive = Picture(sections[0]).Draw(number);
  if (IsZero(positive)) return sections.size() > 2 ? Picture(sections[2]).Draw(number) : positive;
  if (!IsNegative(number)) return positive;
  return sections.size() > 1 ? Picture(sections[1]).Draw(number) : "-" + positive;
}

template <class Number>
std::string FormatNumber(Number number, std::string_view style) {
  if constexpr (std::is_floating_point_v<Number>) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
  }
  if (style.empty() || style == "G" || style == "R") return fmt::to_string(number);

  const std::optional<int> count = Text::ParseInt(style.substr(1));
  const int width = std::clamp(count.value_or(1), 1, kMaxWidth);
  const int decimals = std::clamp(count.value_or(2), 0, kMaxWidth);
  switch (style.front()) {
    case 'D': return Signed(number, {.minWhole = width});
    case 'F': return Signed(number, {.minDecimals = decimals, .maxDecimals = decimals});
    case 'N': return Signed(number, {.minDecimals = decimals, .maxDecimals = decimals, .grouped = true});
    case 'P':
      return Signed(static_cast<double>(number) * 100, {.minDecimals = decimals, .maxDecimals = decimals}) + " %";
    case 'X':
    case 'x':
      if constexpr (std::is_integral_v<Number>) {
        const std::string digits = fmt::format("{:0{}x}", static_cast<uint64_t>(number), width);
        return style.front() == 'X' ? Text::ToUpper(digits) : digits;
      }
      return fmt::to_string(number);
    default: return DrawPicture(number, style);
  }
}

/// The text for what stands between a pair of braces: "index[,width][:style]".
std::optional<std::string> FillPlace(std::string_view place, std::span<const FormatValue> values, bool strict) {
  const std::string_view head = place.substr(0, place.find(':'));
  const std::string_view style = place.substr(std::min(head.size() + 1, place.size()));
  const size_t comma = head.find(',');
  const std::optional<int> index = Text::ParseInt(head.substr(0, comma));
  const std::optional<int> width = comma == kNone ? 0 : Text::ParseInt(head.substr(comma + 1));
  if (strict && index && (*index < 0 || *index >= std::ssize(values))) {
    throw std::invalid_argument(
        "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
  }
  if (!index || !width || *index < 0 || *index >= std::ssize(values)) return std::nullopt;

  const std::string text = values[*index].ToString(style);
  const int missing = std::abs(std::clamp(*width, -kMaxWidth, kMaxWidth)) - Text::Utf16Length(text);
  const std::string padding(std::max(missing, 0), ' ');
  return *width < 0 ? text + padding : padding + text;
}

std::string FormatPlaces(std::string_view pattern, std::span<const FormatValue> values, bool strict) {
  std::string result;
  while (!pattern.empty()) {
    const size_t close = pattern.front() == '{' ? pattern.find('}') : kNone;
    if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
      result += pattern.front();
      pattern.remove_prefix(2);
    } else if (const auto text =
                   close == kNone ? std::nullopt : FillPlace(pattern.substr(1, close - 1), values, strict)) {
      result += *text;
      pattern.remove_prefix(close + 1);
    } else {
      result += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace

std::string FormatValue::ToString(std::string_view style) const {
  return std::visit(
      [style]<class T>(const T& value) -> std::string {
        if constexpr (std::same_as<T, std::string>) {
          return value;
        } else if constexpr (std::same_as<T, DateTime>) {
          return value.ToString(style.empty() ? "o" : style);
        } else {
          return FormatNumber(value, style);
        }
      },
      _value);
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatValue> values) {
  return FormatPlaces(pattern, std::span(values.begin(), values.size()), false);
}

std::string FormatStrict(std::string_view pattern, std::span<const FormatValue> values) {
  return FormatPlaces(pattern, values, true);
}

}  // namespace Brackenhold::inline Engine
