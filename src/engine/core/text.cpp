/*
 * Decodes, measures, cuts, compares and parses UTF-8 text, keeping no state between calls. Most
 * work on characters goes through `Next`, which reads one at a byte offset and moves the offset
 * on, and `Append`, which writes one back; `MapCharacters` joins the two for changes of case and
 * digits. The trimming helpers return views into the caller's text, and the public functions copy
 * those into strings of their own. Splitting searches bytes instead of characters, while questions
 * of case and white space beyond ASCII go to `Unicode`.
 */
#include "engine/core/text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>

#include "engine/core/unicode.h"

namespace Brackenhold::inline Engine::Text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// Reads the character at `at` and steps over it; negative when it is ill-formed.
UChar32 NextOrError(std::string_view text, size_t& at) {
  UChar32 character = 0;
  U8_NEXT(text.data(), at, text.size(), character);
  return character;
}

// Moves `at` on by at least one byte even where the input is ill-formed, so loops that run while
// `at < text.size()` come to an end.
char32_t Next(std::string_view text, size_t& at) {
  const UChar32 character = NextOrError(text, at);
  return character < 0 ? kReplacement : static_cast<char32_t>(character);
}

void Append(std::string& text, char32_t character) {
  // `U8_APPEND_UNSAFE` checks nothing, so values that have no UTF-8 form are replaced first; what
  // is left takes four bytes at most and fits the buffer.
  if (character > 0x10FFFF || U_IS_SURROGATE(character)) character = kReplacement;
  char bytes[U8_MAX_LENGTH];
  size_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, character);
  text.append(bytes, length);
}

template <class Predicate>
std::string_view DropStart(std::string_view text, Predicate drop) {
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    if (!drop(Next(text, at))) return text.substr(start);
  }
  return {};
}

// Reads forward through the whole text and remembers where the last kept character ended: for "a b
// " without white space, `end` goes to 1, then 3, and the final space leaves it there.
template <class Predicate>
std::string_view DropEnd(std::string_view text, Predicate drop) {
  size_t end = 0;
  for (size_t at = 0; at < text.size();) {
    if (!drop(Next(text, at))) end = at;
  }
  return text.substr(0, end);
}

// The returned predicate owns its decoded set, so it does not depend on `characters` staying
// alive. It matches whole characters, never single bytes of a longer one.
auto OneOf(std::string_view characters) {
  return [set = ToUtf32(characters)](char32_t character) { return set.find(character) != std::u32string::npos; };
}

std::string_view Trimmed(std::string_view text) {
  return DropEnd(DropStart(text, Unicode::IsWhiteSpace), Unicode::IsWhiteSpace);
}

void AddPart(std::vector<std::string>& parts, std::string_view part, SplitOptions options) {
  // Trimming comes before the test for emptiness, so with both options set a part of mere spaces
  // is skipped too.
  if (options.trim) part = Trimmed(part);
  if (!part.empty() || !options.skipEmpty) parts.emplace_back(part);
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
  std::string result;
  // Only a first guess: a mapped character may take more bytes than it had, as a Persian digit
  // does, and the string then grows.
  result.reserve(text.size());
  for (size_t at = 0; at < text.size();) Append(result, map(Next(text, at)));
  return result;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trimmed(text);
  // `from_chars` takes a minus but no plus, so one plus is removed here. "+-5" keeps its plus and
  // is refused; otherwise it would pass as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Refuses empty text, a value out of range (3000000000 for an `int`) and anything left over
  // after the number, as in "12a".
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

// Word lists of tens of thousands of lines pass through here, so the one- and two-byte characters of English and
// Persian are read in place; the rest, ill-formed bytes included, go through the full reader. No character takes
// more units than bytes.
std::u16string ToUtf16(std::string_view text) {
  std::u16string result(text.size(), u'\0');
  size_t units = 0;
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      result[units++] = lead;
      ++at;
      continue;
    }
    // Past the end this is 0, which is no trail byte, so a character cut off there goes to the
    // full reader.
    const auto trail = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so they are left to the full reader. The
    // bytes D8 A7 give 0x18 << 6 | 0x27, which is U+0627.
    if (lead >= 0xC2 && lead < 0xE0 && U8_IS_TRAIL(trail)) {
      result[units++] = static_cast<char16_t>((lead & 0x1F) << 6 | (trail & 0x3F));
      at += 2;
      continue;
    }
    const char32_t character = Next(text, at);
    if (U_IS_BMP(character)) {
      result[units++] = static_cast<char16_t>(character);
    } else {
      result[units++] = U16_LEAD(character);
      result[units++] = U16_TRAIL(character);
    }
  }
  result.resize(units);
  return result;
}

std::u32string ToUtf32(std::string_view text) {
  std::u32string result;
  for (size_t at = 0; at < text.size();) result += Next(text, at);
  return result;
}

std::string ToUtf8(std::u16string_view text) {
  std::string result;
  for (size_t at = 0; at < text.size();) {
    char32_t character = 0;
    // An unpaired surrogate comes out as itself, and `Append` turns it into U+FFFD.
    U16_NEXT(text.data(), at, text.size(), character);
    Append(result, character);
  }
  return result;
}

std::string ToUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t character : text) Append(result, character);
  return result;
}

std::string ToUtf8(char32_t character) { return ToUtf8(std::u32string_view(&character, 1)); }

// Looks for the negative result instead of U+FFFD, since a U+FFFD that is properly encoded in the
// text is valid.
bool IsValidUtf8(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    if (NextOrError(text, at) < 0) return false;
  }
  return true;
}

// Decoding and writing back is the whole repair. The result can be longer than the input: a lone
// byte 0xFF becomes the three bytes of U+FFFD.
std::string RepairUtf8(std::string_view text) {
  return MapCharacters(text, [](char32_t character) { return character; });
}

int Utf16Length(std::string_view text) {
  int units = 0;
  for (size_t at = 0; at < text.size();) units += U16_LENGTH(Next(text, at));
  return units;
}

std::string Utf16Prefix(std::string_view text, int units) {
  size_t end = 0;
  // `break` skips `end = at`, so `end` stays before the character that went over. With `units` at
  // 1, a leading U+1F600 takes it to -1 and the result is empty.
  for (size_t at = 0; at < text.size(); end = at) {
    units -= U16_LENGTH(Next(text, at));
    if (units < 0) break;
  }
  return std::string(text.substr(0, end));
}

std::string Utf8Prefix(std::string_view text, size_t bytes) {
  size_t end = 0;
  for (size_t at = 0; at < text.size(); end = at) {
    Next(text, at);
    if (at > bytes) break;
  }
  return std::string(text.substr(0, end));
}

std::string Trim(std::string_view text) { return std::string(Trimmed(text)); }
std::string TrimStart(std::string_view text) { return std::string(DropStart(text, Unicode::IsWhiteSpace)); }
std::string TrimEnd(std::string_view text) { return std::string(DropEnd(text, Unicode::IsWhiteSpace)); }

std::string Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
  return std::string(DropStart(text, OneOf(characters)));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
  return std::string(DropEnd(text, OneOf(characters)));
}

bool IsBlank(std::string_view text) { return DropStart(text, Unicode::IsWhiteSpace).empty(); }

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
  std::vector<std::string> parts;
  // An empty separator would be found at 0 for ever, so it skips the loop and the text stays one
  // part. The remainder is added even when empty: "a," gives "a" and "".
  for (size_t end; !separator.empty() && (end = text.find(separator)) != std::string_view::npos;) {
    AddPart(parts, text.substr(0, end), options);
    text.remove_prefix(end + separator.size());
  }
  AddPart(parts, text, options);
  return parts;
}

// The search compares single bytes, so a separator outside ASCII would cut through the middle of
// characters that share one of its bytes.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, SplitOptions options) {
  std::vector<std::string> parts;
  for (size_t end; (end = text.find_first_of(separators)) != std::string_view::npos;) {
    AddPart(parts, text.substr(0, end), options);
    text.remove_prefix(end + 1);
  }
  AddPart(parts, text, options);
  return parts;
}

// One pass over the text: a table of a thousand lines is read at the start.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (size_t end; (end = text.find_first_of("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(text.substr(0, end));
    // CRLF must go as one break, or "a\r\nb" would gain an empty line between "a" and "b".
    const bool isCrLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (isCrLf ? 2 : 1));
  }
  if (!text.empty()) lines.emplace_back(text);
  return lines;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string result;
  for (const std::string& part : parts) {
    // Tells the first part by its address, because a later part may hold the same text.
    if (&part != parts.data()) result += separator;
    result += part;
  }
  return result;
}

// Inserted text is not searched again, and an empty `from` leaves the text as it was, since
// `Split` then gives a single part.
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string ToUpper(std::string_view text) { return MapCharacters(text, Unicode::ToUpper); }
std::string ToLower(std::string_view text) { return MapCharacters(text, Unicode::ToLower); }
std::u16string ToUpper(std::u16string_view text) { return ToUtf16(ToUpper(ToUtf8(text))); }
std::u16string ToLower(std::u16string_view text) { return ToUtf16(ToLower(ToUtf8(text))); }

std::string ToPersianDigits(std::string_view text) {
  return MapCharacters(text, [](char32_t character) -> char32_t {
    constexpr char32_t kPersianZero = 0x06F0;
    // '3' becomes 0x06F0 + 3, which is U+06F3.
    return character >= U'0' && character <= U'9' ? kPersianZero + (character - U'0') : character;
  });
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
  // Ids and names are mostly ASCII, whose letters need no look-up in the tables: the shop compares hundreds of ids
  // in a frame.
  const auto isAscii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  const auto upperAscii = [](char byte) -> char32_t { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; };
  size_t inA = 0;
  size_t inB = 0;
  while (inA < a.size() && inB < b.size()) {
    const bool ascii = isAscii(a[inA]) && isAscii(b[inB]);
    const char32_t left = ascii ? upperAscii(a[inA++]) : Unicode::ToUpper(Next(a, inA));
    const char32_t right = ascii ? upperAscii(b[inB++]) : Unicode::ToUpper(Next(b, inB));
    // The order is that of the capitals' code points: "a" counts as 0x41 and so comes before "_"
    // at 0x5F.
    if (left != right) return left < right ? -1 : 1;
  }
  // At least one text has ended here, so the one with characters left is the greater: "ab" against
  // "a" gives 1 - 0.
  return static_cast<int>(inA < a.size()) - static_cast<int>(inB < b.size());
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // As `CompareIgnoreCase` goes, but most of the ids that the shop compares differ, and a byte that differs in more
  // than its case ends it; a letter past ASCII may equal one within it in its capital, and leaves the rest to it.
  const size_t common = std::min(a.size(), b.size());
  for (size_t at = 0; at < common; ++at) {
    const auto left = static_cast<unsigned char>(a[at]);
    const auto right = static_cast<unsigned char>(b[at]);
    // Everything before `at` was ASCII, so both cuts fall between characters. Sizes cannot settle
    // it earlier: U+017F takes two bytes, yet its capital is the one-byte "S".
    if ((left | right) >= 0x80) return CompareIgnoreCase(a.substr(at), b.substr(at)) == 0;
    if (left == right) continue;
    const unsigned folded = left | 0x20U;  // A letter's small form; only letters are equal so.
    // '@' (0x40) and '`' (0x60) also differ in just this bit; the range check keeps them apart.
    if (folded != (right | 0x20U) || folded < 'a' || folded > 'z') return false;
  }
  return a.size() == b.size();
}

// Both sides are mapped in full first, because a character and its capital may differ in byte
// length, so no prefix of `text` could be cut by the size of `start`.
bool StartsWithIgnoreCase(std::string_view text, std::string_view start) {
  return ToUpper(text).starts_with(ToUpper(start));
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view end) { return ToUpper(text).ends_with(ToUpper(end)); }
bool ContainsIgnoreCase(std::string_view text, std::string_view part) { return Contains(ToUpper(text), ToUpper(part)); }

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::optional<bool> ParseBool(std::string_view text) {
  text = Trimmed(text);
  if (EqualsIgnoreCase(text, "true")) return true;
  if (EqualsIgnoreCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace Brackenhold::inline Engine::Text
