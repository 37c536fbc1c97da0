#include "backend/core/hosts/host_failover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace Brackenhold::Pelm::Core {
namespace {

constexpr int kMaxDoublings = 30;

constexpr std::string_view BeforeSendingErrors[] = {
    "resolve", "hostname", "could not be found", "cannot connect", "could not connect",      "connection refused",
    "ssl",     "tls",      "secure connection",  "certificate",    "network is unreachable", "no route to host"};

}  // namespace

HostFailover::HostFailover(const std::vector<std::string>& hosts, double cooldownSeconds)
    : _cooldownSeconds(std::max(cooldownSeconds, 0.0)) {
  ReplaceHosts(hosts);
}

AttemptOutcome HostFailover::Classify(bool connectionError, bool timedOut, int status, std::uint64_t downloadedBytes,
                                      std::string_view error) {
  if (IsEdgeOriginError(status)) return AttemptOutcome::NeverReached;
  if (!(connectionError || timedOut) || status != 0 || downloadedBytes > 0) return AttemptOutcome::Reached;
  return connectionError && FailedBeforeSending(error) ? AttemptOutcome::NeverReached : AttemptOutcome::MaybeReached;
}

bool HostFailover::IsEdgeOriginError(int status) {
  return status == 521 || status == 522 || status == 523 || status == 525 || status == 526 || status == 530;
}

bool HostFailover::FailedBeforeSending(std::string_view error) {
  return std::ranges::any_of(BeforeSendingErrors,
                             [error](std::string_view phrase) { return Text::ContainsIgnoreCase(error, phrase); });
}

std::vector<std::string> HostFailover::Hosts() const {
  std::vector<std::string> names;
  for (const HostState& host : _hosts) names.push_back(host.name);
  return names;
}

void HostFailover::ReplaceHosts(const std::vector<std::string>& hosts) {
  const HostFailover before = *this;
  _hosts.clear();
  for (const std::string& name : hosts) {
    if (name.empty() || Contains(name)) continue;
    const HostState* known = before.Find(name);
    _hosts.emplace_back(known ? *known : HostState{}).name = name;
  }
}

std::optional<std::string> HostFailover::Current(double now) const {
  if (auto usable = NextUntried({}, now); usable || _hosts.empty()) return usable;
  return std::ranges::min_element(_hosts, {}, &HostState::ParkedUntil)->name;
}

std::optional<std::string> HostFailover::NextUntried(const std::vector<std::string>& tried, double now) const {
  for (const HostState& host : _hosts) {
    const auto isThisHost = [&](const std::string& name) { return Text::EqualsIgnoreCase(name, host.name); };
    if (std::ranges::none_of(tried, isThisHost) && !IsParked(host.name, now)) return host.name;
  }
  return std::nullopt;
}

bool HostFailover::IsParked(std::string_view host, double now) const {
  const std::optional<double> until = ParkedUntil(host);
  // More time left than the park could have had means that the clock was put back.
  return until && now < *until && *until <= now + ParkSeconds(ParkStreak(host) - 1);
}

std::optional<double> HostFailover::ParkedUntil(std::string_view host) const {
  const HostState* state = Find(host);
  return state ? state->ParkedUntil : std::nullopt;
}

int HostFailover::ParkStreak(std::string_view host) const {
  const HostState* state = Find(host);
  return state ? state->ParkStreak : 0;
}

double HostFailover::ParkSeconds(int streak) const {
  return std::min(std::ldexp(_cooldownSeconds, std::clamp(streak, 0, kMaxDoublings)),
                  std::max(_cooldownSeconds, MaxCooldownSeconds));
}

bool HostFailover::OnUnreachable(std::string_view host, double now) {
  HostState* state = Find(host);
  if (!state || IsParked(host, now)) return false;
  if (const auto last = state->LastFailureAt; last && now >= *last && now - *last < SecondsBetweenFailures) {
    return false;
  }
  state->LastFailureAt = now;
  if (++state->Failures < FailuresBeforePark) return false;

  *state = {.name = state->name,
            .ParkedUntil = now + ParkSeconds(state->ParkStreak),
            .ParkStreak = std::min(state->ParkStreak, kMaxDoublings) + 1};
  return true;
}

bool HostFailover::OnReached(std::string_view host) {
  HostState* state = Find(host);
  if (!state) return false;
  const bool hadPark = state->ParkedUntil || state->ParkStreak != 0;
  *state = {.name = state->name};
  return hadPark;
}

void HostFailover::Restore(std::string_view host, std::optional<double> parkedUntil, int parkStreak) {
  if (HostState* state = Find(host)) {
    state->ParkedUntil = parkedUntil;
    state->ParkStreak = parkedUntil ? std::max(parkStreak, 1) : 0;
  }
}

const HostFailover::HostState* HostFailover::Find(std::string_view host) const {
  const auto found =
      std::ranges::find_if(_hosts, [host](const HostState& state) { return Text::EqualsIgnoreCase(state.name, host); });
  return found == _hosts.end() ? nullptr : &*found;
}

HostFailover::HostState* HostFailover::Find(std::string_view host) {
  return const_cast<HostState*>(std::as_const(*this).Find(host));
}

bool RequestRoute::Next(AttemptOutcome outcome, bool offline, double now) {
  Tried.push_back(Host);
  if (offline || !failover.Contains(Host)) return false;
  if (outcome == AttemptOutcome::Reached) {
    failover.OnReached(Host);
    return false;
  }
  failover.OnUnreachable(Host, now);
  const auto next = HostFailover::MaySendAgain(outcome) ? failover.NextUntried(Tried, now) : std::nullopt;
  if (next) Host = *next;
  return next.has_value();
}

}  // namespace Brackenhold::Pelm::Core
