// What to do when registration or a refresh fails, and how long to wait. Times are seconds of a monotonic clock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"

namespace Brackenhold::Pelm::Core {

enum class AuthEndpoint { Register, Refresh };
enum class AuthFailureAction { RetryLater, ReRegister, AlreadyStopped, Stop };

/// A failed answer. Only one with the backend's own error body counts as a refusal: a proxy's 403 does not.
struct AuthFailure {
  bool IsRefusal() const;
  bool IsUserDeleted() const;

  AuthEndpoint Endpoint = AuthEndpoint::Register;
  int Status = 0;  ///< 0 when no answer came.
  std::string ContentType;
  std::string Body;
};

class AuthFailurePolicy {
 public:
  static constexpr double StopSeconds = 3600;
  static constexpr double ResumeAfterPauseSeconds = 600;
  static constexpr int MaxRegisterBadRequests = 3;

  AuthFailureAction OnFailure(const AuthFailure& failure, double now);
  void OnSucceeded(AuthEndpoint endpoint);
  /// Whether a long pause lifted a stop that was in force.
  bool OnResume(double pausedSeconds, double now);
  void Reset() { *this = {}; }

  void StopAt(double now);
  bool IsStopped(double now);
  double SecondsUntilRetry(double now);
  /// True once for each stop.
  bool TakeStopAnnouncement(double now);

 private:
  std::optional<double> _stoppedAt;
  int _registerBadRequests = 0;
  bool _reRegistered = false;
  bool _stopAnnounced = false;
};

namespace AuthBackoff {

inline constexpr double BaseSeconds = 1;
inline constexpr double CapSeconds = 300;
inline constexpr double MinSeconds = 0.5;
inline constexpr double MaxRetryAfterSeconds = 3600;

/// Doubles with each failure.
double CeilingSeconds(int failures);
/// A random share of the ceiling, or the server's wish when that is longer.
double DelaySeconds(int failures, double random01, std::optional<double> retryAfterSeconds = std::nullopt);
/// Reads a Retry-After header, which holds seconds or a date.
std::optional<double> ParseRetryAfter(std::string_view header, DateTime now);

}  // namespace AuthBackoff
}  // namespace Brackenhold::Pelm::Core
