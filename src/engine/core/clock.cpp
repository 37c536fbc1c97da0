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
  // ICU settles on the machine's zone once a run, and the game never sets another: the copy that each ask made was
  // paid by every frame of a screen that shows a date or a countdown.
  static const std::string id = [] {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    icu::UnicodeString name;
    std::string text;
    return zone->getID(name).toUTF8String(text);
  }();
  return id;
}

std::int64_t VirtualClock::UtcTicks() const { return _startTicks + ToTicks(_seconds); }

void VirtualClock::MoveWallClock(double seconds) { _startTicks += ToTicks(seconds); }

}  // namespace Brackenhold::inline Engine
