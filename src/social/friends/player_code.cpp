/*
 * Makes entered text canonical one character at a time. Normalize trims it, sends each character
 * through Map, skips those that give 0 and refuses the whole input at the first one outside
 * Alphabet; IsSame compares two inputs by what Normalize makes of them.
 */
#include "social/friends/player_code.h"

#include "engine/core/text.h"

namespace Brackenhold::Social::Friends::PlayerCode {
namespace {

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsInvisibleMark(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

}  // namespace

char32_t Map(char32_t c) {
  if (c == '-' || c == '_' || IsInvisibleMark(c)) return 0;
  if (c >= 0x0660 && c <= 0x0669) return c - 0x0660 + '0';
  if (c >= 0x06F0 && c <= 0x06F9) return c - 0x06F0 + '0';
  if (IsWhiteSpace(c)) return 0;
  const char32_t upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
  if (upper == 'I' || upper == 'L') return '1';
  if (upper == 'O') return '0';
  return upper;
}

std::optional<std::string> Normalize(std::string_view raw) {
  if (Text::IsBlank(raw)) return std::nullopt;
  std::string code;
  for (const char32_t character : Text::ToUtf32(Text::Trim(raw))) {
    const char32_t mapped = Map(character);
    if (mapped == 0) continue;
    // The test above 0x7F comes before the cast, which would cut U+0141 down to 'A' and let it
    // pass.
    if (mapped > 0x7F || Alphabet.find(static_cast<char>(mapped)) == std::string_view::npos) return std::nullopt;
    code += static_cast<char>(mapped);
  }
  // Counted after the drops: abcd-efgh is nine characters long but gives ABCDEFGH, eight, and
  // passes.
  if (code.size() < MinLength || code.size() > MaxLength) return std::nullopt;
  return code;
}

bool IsSame(std::string_view first, std::string_view second) {
  const std::optional<std::string> code = Normalize(first);
  // Two empty optionals compare equal, hence the test of code first.
  return code && code == Normalize(second);
}

}  // namespace Brackenhold::Social::Friends::PlayerCode
