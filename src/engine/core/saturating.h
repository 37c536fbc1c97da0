// Sums and products of whole numbers that stop at the ends of int instead of wrapping round, for amounts that come
// from outside the program, such as the prizes and factors that remote configuration serves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Brackenhold::inline Engine {

constexpr int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int SaturatingAdd(int a, int b) { return ClampToInt(std::int64_t{a} + b); }
constexpr int SaturatingMultiply(int a, int b) { return ClampToInt(std::int64_t{a} * b); }

}  // namespace Brackenhold::inline Engine
