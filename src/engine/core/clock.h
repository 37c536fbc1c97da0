// Where time comes from: the machine, or a clock that only moves when told to.
#pragma once

#include <cstdint>
#include <string>

namespace Brackenhold::inline Engine {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
/// 1970-01-01 in ticks of 100 ns since 0001-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class IClock {
 public:
  virtual ~IClock() = default;

  /// Seconds from an arbitrary start; changing the date does not move it.
  virtual double MonotonicSeconds() const = 0;
  virtual std::int64_t UtcTicks() const = 0;
  /// Such as "Asia/Tehran".
  virtual std::string ZoneId() const = 0;
};

class SystemClock final : public IClock {
 public:
  double MonotonicSeconds() const override;
  std::int64_t UtcTicks() const override;
  std::string ZoneId() const override;
};

class VirtualClock final : public IClock {
 public:
  /// 2026-10-05T12:00:00Z.
  static constexpr std::int64_t kDefaultStart = kUnixEpochTicks + 1'791'201'600 * kTicksPerSecond;

  double MonotonicSeconds() const override { return _seconds; }
  std::int64_t UtcTicks() const override;
  std::string ZoneId() const override { return _zoneId; }

  /// Lets time pass.
  void Advance(double seconds) { _seconds += seconds; }
  /// Changes the date only, as the device's settings would.
  void MoveWallClock(double seconds);
  void SetUtcTicks(std::int64_t ticks) { _startTicks += ticks - UtcTicks(); }
  void SetZoneId(std::string zoneId) { _zoneId = std::move(zoneId); }

 private:
  double _seconds = 0;
  std::int64_t _startTicks = kDefaultStart;
  std::string _zoneId = "UTC";
};

}  // namespace Brackenhold::inline Engine
