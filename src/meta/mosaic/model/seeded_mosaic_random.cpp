/*
 * Fills a table from the seed and draws by subtracting one entry from another, writing the result
 * back so that the state moves on. Sample scales a draw to a fraction and Range scales that to an
 * interval, so the order of calls decides what each caller gets.
 */
#include "meta/mosaic/model/seeded_mosaic_random.h"

#include <cstdlib>
#include <limits>

namespace Brackenhold::Meta::Mosaic {
namespace {

constexpr std::int32_t kBig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kSeed = 161803398;

/// Signed 32-bit arithmetic that wraps, as the generator is defined: a large seed leaves a negative first entry.
std::int32_t Minus(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

SeededMosaicRandom::SeededMosaicRandom(std::int32_t seed) {
  // The smallest value has no positive counterpart in 32 bits, so it is replaced before `abs`.
  // Seeds 5 and -5 give the same sequence.
  const std::int32_t start = seed == std::numeric_limits<std::int32_t>::min() ? kBig : std::abs(seed);
  std::int32_t mj = Minus(kSeed, start);
  _state[55] = mj;
  std::int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so each slot from 1 to 54 is filled once: 21, 42, 8 and so on.
    const int ii = (21 * i) % 55;
    _state[ii] = mk;
    mk = Minus(mj, mk);
    if (mk < 0) mk = Minus(mk, -kBig);
    mj = _state[ii];
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i < 56; ++i) {
      _state[i] = Minus(_state[i], _state[1 + (i + 30) % 55]);
      if (_state[i] < 0) _state[i] = Minus(_state[i], -kBig);
    }
  }
}

std::int32_t SeededMosaicRandom::Draw() {
  if (++_read >= 56) _read = 1;
  if (++_second >= 56) _second = 1;
  std::int32_t value = Minus(_state[_read], _state[_second]);
  if (value == kBig) --value;
  if (value < 0) value = Minus(value, -kBig);
  _state[_read] = value;
  return value;
}

double SeededMosaicRandom::Sample() { return Draw() * (1.0 / kBig); }

int SeededMosaicRandom::Range(int minimumInclusive, int maximumExclusive) {
  if (maximumExclusive <= minimumInclusive) return minimumInclusive;
  const double span = static_cast<double>(maximumExclusive) - minimumInclusive;
  return minimumInclusive + static_cast<int>(Sample() * span);
}

}  // namespace Brackenhold::Meta::Mosaic
