/*
 * Trims the text, turns it into UTF-16 and tests it unit by unit, so that spaces between words
 * pass along with letters and digits.
 */
#include "game/util/string_extensions.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/core/unicode.h"

namespace Brackenhold::Game::StringExtensions {

bool IsAlphaNumeric(std::string_view target) {
  const auto isAllowed = [](char16_t unit) { return unit == u' ' || Unicode::IsLetterOrDigit(unit); };
  return !target.empty() && std::ranges::all_of(Text::ToUtf16(Text::Trim(target)), isAllowed);
}

}  // namespace Brackenhold::Game::StringExtensions
