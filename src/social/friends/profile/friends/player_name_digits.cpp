#include "social/friends/profile/friends/player_name_digits.h"

#include <algorithm>

#include "engine/render/text/display_text.h"

namespace Brackenhold::Social::Friends::PlayerNameDigits {

std::string Keep(std::string_view name, const Label& label) {
  // A label that reads no tags would show the digits' tag as letters.
  return Keep(name, label.Style().tags ? std::optional(label.Style().font) : std::nullopt);
}

std::string Keep(std::string_view name, std::optional<Font> font) {
  if (name.empty()) return {};
  const bool keeps = font && std::ranges::find(LatinDigitFonts, *font) != LatinDigitFonts.end() &&
                     std::ranges::any_of(name, [](char c) { return c >= '0' && c <= '9'; });
  return keeps ? LiteralWithLatinDigits(name) : Literal(name);
}

}  // namespace Brackenhold::Social::Friends::PlayerNameDigits
