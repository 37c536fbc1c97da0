/*
 * Builds integers, fractions and UUIDs from the raw 64-bit words of a seeded generator; the run's
 * shared source seeds itself from the system at first use, and Seed replaces it whole.
 */
#include "engine/core/random.h"

#include <fmt/format.h>

#include "engine/core/per_run.h"

namespace Brackenhold::inline Engine {
namespace {

PerRun<RandomSource> shared{[] {
  std::random_device system;
  return RandomSource(uint64_t{system()} << 32 | system());
}};

}  // namespace

int RandomSource::Range(int min, int end) {
  if (end <= min) return min;
  // With 64 bits for at most 2^32 outcomes, the remainder's bias is too small to ever show.
  const auto count = static_cast<uint64_t>(int64_t{end} - min);
  return static_cast<int>(min + static_cast<int64_t>(Bits() % count));
}

float RandomSource::Range(float min, float max) { return static_cast<float>(min + (max - min) * Fraction()); }

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53.
double RandomSource::Fraction() { return static_cast<double>(Bits() >> 11) * 0x1p-53; }

std::string RandomSource::Uuid() {
  const uint64_t high = Bits();
  const uint64_t low = Bits();
  // low >> 50 leaves 14 bits, so the fourth group runs from 8000 to bfff.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, high >> 16 & 0xFFFF, high & 0xFFF,
                     0x8000 | low >> 50, low & 0xFFFF'FFFF'FFFF);
}

RandomSource& Random::Source() { return *shared; }
void Random::Seed(uint64_t seed) { *shared = RandomSource(seed); }

}  // namespace Brackenhold::inline Engine
