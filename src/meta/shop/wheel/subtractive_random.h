// The generator that rebuilds a day's wheel from its stored seed, and draws the winning segment.
#pragma once

#include <array>
#include <cstdint>

namespace Brackenhold::Meta::Shop {

/// A lagged subtractive generator over 55 numbers. The same seed gives the same numbers on every device and build,
/// which is what lets a stored seed stand for a whole wheel; so its arithmetic is exactly that of 32-bit integers
/// that wrap.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(std::int32_t seed);

  /// From 0 up to but not including 1.
  double Sample();
  /// From 0 up to but not including `bound`, which is above 0.
  int Next(int bound);

 private:
  std::array<std::int32_t, 56> _state{};
  int _next = 0;
  int _nextPrevious = 21;
};

}  // namespace Brackenhold::Meta::Shop
