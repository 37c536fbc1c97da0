/*
 * Reads a JSON number or text as an `int`, moving values beyond 32 bits to the nearest limit and
 * throwing `JsonError` for booleans, arrays and objects.
 */
#include "backend/data/economy/economy_items.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/regex.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Economy {
namespace {

using Limits = std::numeric_limits<int>;

int Clamp(double number) {
  return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

int ReadDigits(const std::string& text) {
  static const Regex kInteger("[-+]?[0-9]+");
  const std::string digits = Text::Trim(text);
  if (!kInteger.Matches(digits)) throw JsonError(fmt::format("Could not read '{}' as a whole number.", text));
  // The pattern has matched, so a failed parse means a number out of range, and the sign picks the
  // limit: "-3000000000" gives -2147483648.
  return Text::ParseInt(digits).value_or(digits.starts_with('-') ? Limits::min() : Limits::max());
}

}  // namespace

int ReadClampedInt(const Json& json) {
  if (json.IsNull() || json.IsNumber()) return Clamp(json.AsDouble().value_or(0));
  if (json.IsString()) return ReadDigits(json.ToString());
  throw JsonError(fmt::format("Unexpected {} for a whole number.", json.IsBool()    ? "Boolean"
                                                                   : json.IsArray() ? "StartArray"
                                                                                    : "StartObject"));
}

}  // namespace Brackenhold::Pelm::Economy
