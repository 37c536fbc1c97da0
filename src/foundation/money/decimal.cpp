#include "foundation/money/decimal.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/text.h"

namespace Brackenhold::inline Foundation {
namespace {

constexpr int kDecimals = 14;

bool IsInRange(double number) { return std::abs(number) < 0x1p96; }

/// `digits` times ten to the `exponent`.
struct Decimal {
  explicit Decimal(double number) {
    const auto parts = Text::Split(Text::Replace(fmt::format("{:.{}e}", number, kDecimals), ".", ""), "e");
    digits = std::stoll(parts.at(0));
    exponent = std::stoi(parts.at(1)) - kDecimals;
  }

  __int128 digits;
  int exponent;
};

}  // namespace

std::optional<double> MultiplyDecimals(double a, double b) {
  if (!IsInRange(a) || !IsInRange(b) || !IsInRange(a * b)) return std::nullopt;
  const Decimal x(a);
  const Decimal y(b);
  // Parsing rounds once, to the nearest double; it fails only for a product too small to hold.
  return Text::ParseDouble(fmt::format("{}e{}", x.digits * y.digits, x.exponent + y.exponent)).value_or(0);
}

}  // namespace Brackenhold::inline Foundation
