// Which of the API's hosts to use. One that keeps failing is parked, for twice as long each time.
// Times are seconds since the Unix epoch, and host names compare without regard to case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Pelm::Core {

/// What one send did on the wire.
enum class AttemptOutcome {
  Reached,
  NeverReached,  ///< For certain, so sending it elsewhere is safe.
  MaybeReached,
};

class HostFailover {
 public:
  static constexpr double DefaultCooldownSeconds = 600;
  static constexpr double MaxCooldownSeconds = 86400;
  static constexpr int FailuresBeforePark = 3;
  /// Requests that were under way together fail together, and count once.
  static constexpr double SecondsBetweenFailures = 1;

  explicit HostFailover(const std::vector<std::string>& hosts, double cooldownSeconds = DefaultCooldownSeconds);

  static AttemptOutcome Classify(bool connectionError, bool timedOut, int status, std::uint64_t downloadedBytes,
                                 std::string_view error);
  /// Many writes are not idempotent, so a request that may have arrived is never repeated.
  static bool MaySendAgain(AttemptOutcome outcome) { return outcome == AttemptOutcome::NeverReached; }
  /// The statuses by which an edge proxy says that it could not reach the backend.
  static bool IsEdgeOriginError(int status);
  static bool FailedBeforeSending(std::string_view error);

  std::vector<std::string> Hosts() const;
  /// Drops empty and repeated names. A host that stays keeps its state.
  void ReplaceHosts(const std::vector<std::string>& hosts);
  bool Contains(std::string_view host) const { return Find(host) != nullptr; }

  /// The first host that is not parked; when all are, the one whose park ends first.
  std::optional<std::string> Current(double now) const;
  std::optional<std::string> NextUntried(const std::vector<std::string>& tried, double now) const;

  bool IsParked(std::string_view host, double now) const;
  std::optional<double> ParkedUntil(std::string_view host) const;
  int ParkStreak(std::string_view host) const;
  double ParkSeconds(int streak) const;

  /// Whether this failure parked the host.
  bool OnUnreachable(std::string_view host, double now);
  /// Whether a park or a streak was cleared.
  bool OnReached(std::string_view host);
  void Restore(std::string_view host, std::optional<double> parkedUntil, int parkStreak);

 private:
  struct HostState {
    std::string name;
    int Failures = 0;
    std::optional<double> LastFailureAt;
    std::optional<double> ParkedUntil;
    int ParkStreak = 0;
  };

  const HostState* Find(std::string_view host) const;
  HostState* Find(std::string_view host);

  double _cooldownSeconds;
  std::vector<HostState> _hosts;
};

/// The way of one request through the hosts. It never returns to a host that it has tried.
struct RequestRoute {
  /// Records what happened at `Host`. True when `Host` now names another host to send to.
  bool Next(AttemptOutcome outcome, bool offline, double now);

  HostFailover& failover;
  std::string Host;
  std::vector<std::string> Tried;
};

}  // namespace Brackenhold::Pelm::Core
