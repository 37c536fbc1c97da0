/*
 * Trims the header and lets only a non-empty run of ASCII digits reach the parser, so "-5", "1.5"
 * and a date give none.
 */
#include "engine/core/retry_after.h"

#include <algorithm>
#include <string>

#include "engine/core/text.h"

namespace Brackenhold::inline Engine {

std::optional<int> RetryAfterSeconds(std::string_view header) {
  const std::string digits = Text::Trim(header);
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return Text::ParseInt(digits);
}

}  // namespace Brackenhold::inline Engine
