#include "engine/core/clock.h"

#include <unicode/timezone.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace Brackenhold::inline Engine {
namespace {

std::int64_t ToTicks(double seconds) { return std::llround(seconds * kTicksPerSecond); }

}  // namespace

double SystemClock::MonotonicSeconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UtcTicks() const {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  return kUnixEpochTicks +
         std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::string SystemClock::ZoneId() const {
  const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
  icu::UnicodeString id;
  std::string text;
  return zone->getID(id).toUTF8String(text);
}

std::int64_t VirtualClock::UtcTicks() const { return _startTicks + ToTicks(_seconds); }

void VirtualClock::MoveWallClock(double seconds) { _startTicks += ToTicks(seconds); }

}  // namespace Brackenhold::inline Engine
