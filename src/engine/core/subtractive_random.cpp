/*
 * Spreads a seed over entries 1 to 55 of a table, leaving entry 0 unused, and mixes them in four
 * rounds. Each draw then replaces one entry with its difference from another, while two indices
 * walk round the table 21 places apart. Reordering these steps would change the numbers that a
 * stored seed gives.
 */
#include "engine/core/subtractive_random.h"

#include <cstdlib>
#include <limits>

namespace Brackenhold::inline Engine {
namespace {

constexpr std::int32_t kModulus = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeedBase = 161803398;

/// Wraps as the generator's 32-bit arithmetic must, where plain `int` would be undefined.
std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t Positive(std::int32_t value) {
  return value < 0 ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + kModulus) : value;
}

}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
  // abs of the most negative value would overflow.
  const std::int32_t magnitude = seed == std::numeric_limits<std::int32_t>::min() ? kModulus : std::abs(seed);
  std::int32_t m = Minus(kSeedBase, magnitude);
  _state[55] = m;
  std::int32_t k = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i from 1 to 54 reaches each of the entries 1 to 54 once: 21,
    // 42, 8 and so on.
    const int j = 21 * i % 55;
    _state[j] = k;
    k = Positive(Minus(m, k));
    m = _state[j];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i < 56; ++i) _state[i] = Positive(Minus(_state[i], _state[1 + (i + 30) % 55]));
  }
}

double SubtractiveRandom::Sample() {
  if (++_next >= 56) _next = 1;
  if (++_nextPrevious >= 56) _nextPrevious = 1;
  std::int32_t value = Minus(_state[_next], _state[_nextPrevious]);
  // Keeps the quotient below 1, since 2147483647 would divide to exactly 1.
  if (value == kModulus) --value;
  value = Positive(value);
  _state[_next] = value;
  return static_cast<double>(value) / kModulus;
}

int SubtractiveRandom::Range(int min, int end) {
  if (end <= min) return min;
  const double span = static_cast<double>(end) - min;
  return min + static_cast<int>(Sample() * span);
}

}  // namespace Brackenhold::inline Engine
