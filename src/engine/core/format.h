// Formats that read the same in every locale, for patterns that are data: terms, keys and log lines.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/date_time.h"
#include "engine/core/enum_names.h"
#include "engine/core/text.h"

namespace Brackenhold::inline Engine {

/// Any value that can be formatted. Flags read "True" and "False", enumerations by their names, none as nothing.
class FormatValue {
 public:
  FormatValue(std::string text) : _value(std::move(text)) {}
  FormatValue(std::string_view text) : _value(std::string(text)) {}
  FormatValue(const char* text) : _value(std::string(text)) {}
  FormatValue(const std::u16string& text) : _value(Text::ToUtf8(text)) {}
  FormatValue(std::u16string_view text) : _value(Text::ToUtf8(text)) {}
  FormatValue(float number) : _value(number) {}
  FormatValue(double number) : _value(number) {}
  FormatValue(DateTime time) : _value(time) {}
  FormatValue(TimeSpan span) : _value(span.ToString()) {}

  template <std::integral T>
  FormatValue(T value) {
    if constexpr (std::same_as<T, bool>) {
      _value = std::string(value ? "True" : "False");
    } else if constexpr (std::same_as<T, char>) {
      _value = std::string(1, value);
    } else if constexpr (std::same_as<T, char16_t> || std::same_as<T, char32_t>) {
      _value = Text::ToUtf8(value);
    } else if constexpr (std::is_signed_v<T>) {
      _value = static_cast<int64_t>(value);
    } else {
      _value = static_cast<uint64_t>(value);
    }
  }

  template <NamedEnum Enum>
  FormatValue(Enum value) : _value(EnumName(value)) {}

  template <class T>
  FormatValue(const std::optional<T>& value) : FormatValue(value ? FormatValue(*value) : FormatValue("")) {}

  std::string ToString(std::string_view style) const;

 private:
  std::variant<std::string, int64_t, uint64_t, float, double, DateTime> _value;
};

/// One value as text. A time takes DateTime::ToString's styles, a number these (exact halves round to even):
///   none, "G", "R"  the shortest text that reads back    "D2"  at least two digits      "X8", "x8"  hexadecimal
///   "F1"  one decimal     "N0"  thousands apart, no decimals      "P1"  per cent
///   "00", "0.#", "#,0.00", "+0.0;-0.0;0"  a picture: 0 is a digit, # a digit if needed
inline std::string ToText(const FormatValue& value, std::string_view style = {}) { return value.ToString(style); }

std::string FormatList(std::string_view pattern, std::initializer_list<FormatValue> values);
/// As `Format`, but a place that names a value that was not given throws `std::invalid_argument`.
std::string FormatStrict(std::string_view pattern, std::span<const FormatValue> values);

/// Fills "{0}", "{1:D2}" and "{2,-8}" (padded to a width); "{{" and "}}" are braces.
/// Whatever is no such place, or names a value that was not given, stays as it is written.
template <class... Values>
std::string Format(std::string_view pattern, const Values&... values) {
  return FormatList(pattern, {FormatValue(values)...});
}

}  // namespace Brackenhold::inline Engine
