// Randomness for play. A seed gives the same numbers on every build, so a test can replay a run. Not for secrets.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>

namespace Brackenhold::inline Engine {

/// A stream of random numbers of one's own. The standard fixes the generator's output but not that of its
/// distributions or of std::shuffle, which is why those are not used.
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : _generator(seed) {}

  uint64_t Bits() { return _generator(); }
  /// From `min` up to but not including `end`; `min` when that range is empty.
  int Range(int min, int end);
  float Range(float min, float max);
  /// From 0 up to but not including 1.
  double Fraction();
  bool Chance(double probability) { return Fraction() < probability; }
  /// A version 4 UUID in lower case, with hyphens.
  std::string Uuid();

  template <class List>
  void Shuffle(List& list) {
    for (int count = static_cast<int>(std::size(list)); count > 1; --count)
      std::ranges::swap(list[count - 1], list[Range(0, count)]);
  }

  /// Any list that knows its size, a view as well as a container. Throws std::out_of_range when it is empty.
  template <std::ranges::sized_range List>
  auto Pick(const List& list) {
    if (std::ranges::empty(list)) throw std::out_of_range("Nothing to pick from");
    return *std::ranges::next(std::ranges::begin(list), Range(0, static_cast<int>(std::ranges::size(list))));
  }

 private:
  std::mt19937_64 _generator;
};

/// The run's shared stream, which the system seeds unless Seed does. Main thread only.
namespace Random {

RandomSource& Source();
void Seed(uint64_t seed);

inline int Range(int min, int end) { return Source().Range(min, end); }
inline float Range(float min, float max) { return Source().Range(min, max); }
inline double Fraction() { return Source().Fraction(); }
inline bool Chance(double probability) { return Source().Chance(probability); }
inline std::string Uuid() { return Source().Uuid(); }

template <class List>
void Shuffle(List& list) {
  Source().Shuffle(list);
}

template <std::ranges::sized_range List>
auto Pick(const List& list) {
  return Source().Pick(list);
}

}  // namespace Random
}  // namespace Brackenhold::inline Engine
