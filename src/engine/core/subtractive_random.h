// A generator whose numbers are fixed by its own definition rather than by the standard library, for numbers that a
// stored seed stands for (a day's wheel, a picture's shards): the same seed gives them on every device and build.
#pragma once

#include <array>
#include <cstdint>

namespace Brackenhold::inline Engine {

/// A lagged subtractive generator over 55 numbers, in 32-bit integers that wrap. A seed and its negation give the
/// same numbers, and the most negative seed counts as the largest.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(std::int32_t seed);

  /// From 0 up to but not including 1.
  double Sample();
  /// From `min` up to but not including `end`: min + the whole part of Sample() * (end - min). `min`, and nothing
  /// drawn, when that range is empty.
  int Range(int min, int end);

 private:
  std::array<std::int32_t, 56> _state{};
  int _next = 0;
  int _nextPrevious = 21;
};

}  // namespace Brackenhold::inline Engine
