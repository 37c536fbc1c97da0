// When a token may be used and when it is to be refreshed. Times are Unix seconds by the server's clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::Pelm::Core {

/// A time of 0 or below is not given.
struct JwtTimes {
  /// Does not check the signature; that is the backend's job.
  static std::optional<JwtTimes> TryRead(std::string_view token);

  bool operator==(const JwtTimes&) const = default;

  std::int64_t IssuedAt = 0;
  std::int64_t ExpiresAt = 0;
};

namespace TokenTiming {

inline constexpr int ExpirySafetySeconds = 10;
inline constexpr int IssuedAtToleranceSeconds = 30;
inline constexpr double RefreshLeadMinSeconds = 60;
inline constexpr double RefreshLeadMaxSeconds = 120;

bool IsValid(JwtTimes times, std::int64_t serverNow);
bool IsUnexpired(JwtTimes times, std::int64_t serverNow);

/// Shortly before the expiry, but never in the first half of the token's life. None without an expiry.
std::optional<double> RefreshAt(JwtTimes times, double random01);
std::optional<double> SecondsUntilRefresh(JwtTimes times, std::int64_t serverNow, double random01);

}  // namespace TokenTiming

/// Readiness is asked every frame, so the times of the two latest tokens are kept.
class TokenTimesCache {
 public:
  std::optional<JwtTimes> TryGet(std::string_view token);
  void Invalidate() { _first = _second = {}; }
  int Decodes() const { return _decodes; }

 private:
  struct Entry {
    std::string Token;
    std::optional<JwtTimes> Times;
  };

  Entry _first;
  Entry _second;
  int _decodes = 0;
};

}  // namespace Brackenhold::Pelm::Core
