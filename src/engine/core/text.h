// Everyday work on UTF-8 text. Nothing here depends on the player's locale, and broken UTF-8 is never an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::inline Engine::Text {

// Conversions. Whatever is ill-formed becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t character);
bool IsValidUtf8(std::string_view text);
std::string RepairUtf8(std::string_view text);

/// The length in UTF-16 units, which is what the game's and the backend's limits count.
int Utf16Length(std::string_view text);
/// The longest start of `text` that has at most `units` UTF-16 units. A character is never split.
std::string Utf16Prefix(std::string_view text, int units);
/// The longest start of `text` that has at most `bytes` bytes. A character is never split.
std::string Utf8Prefix(std::string_view text, size_t bytes);

// Without a list of characters these remove Unicode white space.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

struct SplitOptions {
  bool trim = false;
  bool skipEmpty = false;
};
std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options = {});
/// Splits at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options = {});
/// Splits at LF, CR and CRLF. A line break at the very end starts no further line.
std::vector<std::string> Lines(std::string_view text);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);

// One character always maps to one character, so a word keeps its length.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
std::u16string ToUpper(std::u16string_view text);
std::u16string ToLower(std::u16string_view text);

/// ASCII digits written as Persian ones, for Persian text that leaves the game: labels substitute digits only as they
/// draw, so text read elsewhere must carry them itself.
std::string ToPersianDigits(std::string_view text);

int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view start);
bool EndsWithIgnoreCase(std::string_view text, std::string_view end);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);

/// Orders the keys of a map or set without regard to case.
struct LessIgnoreCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
};

// The whole text must be the number, apart from white space around it and a sign. Only ASCII digits count.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace Brackenhold::inline Engine::Text
