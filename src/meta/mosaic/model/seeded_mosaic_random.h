// The seeded numbers with which mosaic code picks regions and rolls shards: one seed, one sequence, on every build.
#pragma once

#include <array>
#include <cstdint>

namespace Brackenhold::Meta::Mosaic {

class IMosaicRandom {
 public:
  virtual ~IMosaicRandom() = default;
  /// In [minimum, maximum); the minimum when that range is empty.
  virtual int Range(int minimumInclusive, int maximumExclusive) = 0;
};

/// A subtractive generator. A seed and its negation give the same sequence.
class SeededMosaicRandom final : public IMosaicRandom {
 public:
  explicit SeededMosaicRandom(std::int32_t seed);

  /// Draws nothing for an empty range.
  int Range(int minimumInclusive, int maximumExclusive) override;
  /// In [0, 1).
  double Sample();

 private:
  std::int32_t Draw();

  std::array<std::int32_t, 56> _state{};
  int _read = 0;
  int _second = 21;
};

}  // namespace Brackenhold::Meta::Mosaic
