// The seeded numbers with which mosaic code picks regions and rolls shards: one seed, one sequence, on every build.
#pragma once

#include <cstdint>

#include "engine/core/subtractive_random.h"

namespace Brackenhold::Meta::Mosaic {

class IMosaicRandom {
 public:
  virtual ~IMosaicRandom() = default;
  /// In [minimum, maximum); the minimum when that range is empty.
  virtual int Range(int minimumInclusive, int maximumExclusive) = 0;
};

/// The engine's subtractive generator, so that a picture's seed draws what the wheel's would.
class SeededMosaicRandom final : public IMosaicRandom {
 public:
  explicit SeededMosaicRandom(std::int32_t seed) : _numbers(seed) {}

  /// Draws nothing for an empty range.
  int Range(int minimumInclusive, int maximumExclusive) override {
    return _numbers.Range(minimumInclusive, maximumExclusive);
  }
  /// In [0, 1).
  double Sample() { return _numbers.Sample(); }

 private:
  SubtractiveRandom _numbers;
};

}  // namespace Brackenhold::Meta::Mosaic
