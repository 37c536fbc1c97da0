// Keeps the player's list of matches fresh: while the lobby is shown it reads the list at a fixed interval, backs off
// after failures, honours the server's Retry-After and reads again soon after a match changes; while hidden it reads
// only when asked. It has no timer: its owner calls Update when `SecondsUntilDue` says, and again whenever
// `OnDueChanged` tells that the next read may have come sooner.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/matches/logic/match_poller.h"

namespace Brackenhold::Pelm::Matches::Logic {

struct LobbyPoll {
  /// Changed for a new list, Unchanged for not modified; Gone counts as failed.
  MatchPollOutcome Outcome = MatchPollOutcome::Changed;
  std::optional<int> RetryAfterSeconds;
  std::optional<bool> HasMatches;
  std::optional<MatchListResult> List;
};

using LobbyRefreshFunc = std::function<Task<LobbyPoll>(CancellationToken cancellation)>;

class LobbyRefresher final : public Object, public std::enable_shared_from_this<LobbyRefresher> {
 public:
  static constexpr double DefaultIntervalSeconds = 30;
  static constexpr double MaxFailureSeconds = 300;
  static constexpr double MinGapSeconds = 2;
  static constexpr double NotReadySeconds = 1;
  static constexpr double DefaultResumeGapSeconds = 15;
  static constexpr double DefaultQuietGapSeconds = 600;

  LobbyRefresher(std::shared_ptr<MatchesClient> client, std::string ruleset, ClockFunc clock, ReadyFunc ready = nullptr,
                 double intervalSeconds = 0, std::string pool = {});
  LobbyRefresher(LobbyRefreshFunc refresh, ClockFunc clock, ReadyFunc ready = nullptr, double intervalSeconds = 0);

  Event<MatchListResult> OnLobbyChanged;
  Event<> OnDueChanged;

  /// An answer older than this is stale.
  double ResumeGapSeconds = DefaultResumeGapSeconds;
  /// The same, for an answer that held no match.
  double QuietGapSeconds = DefaultQuietGapSeconds;
  RandomFunc Random;
  ErrorHandler HandlerError;

  const std::string& Ruleset() const { return _ruleset; }
  const std::optional<std::string>& Pool() const { return _pool; }
  double IntervalSeconds() const { return _intervalSeconds; }
  const std::optional<MatchListResult>& Latest() const { return _latest; }
  std::optional<bool> HasMatches() const { return _hasMatches; }
  bool Shown() const { return _shown; }
  bool Stopped() const { return _stopped; }
  bool Paused() const { return _paused; }
  bool Refreshing() const { return _refreshing; }
  int Failures() const { return _failures; }
  std::optional<double> LastRefreshAt() const { return _lastRefreshAt; }
  std::optional<double> LastAnsweredAt() const { return _lastAnsweredAt; }
  double DueAt() const { return _dueAt; }
  std::optional<double> RetryUntil() const { return _retryUntil; }
  bool IsStale() const;

  bool Update();
  /// Until `Update` has something to do; infinite while a read is out, or while paused, stopped or hidden.
  double SecondsUntilDue() const;
  /// A read now unless a Retry-After is pending; true when it was answered. Concurrent callers share one read.
  Task<bool> RefreshAsync();
  void RefreshSoon();
  bool RefreshIfStale();
  void SetShown(bool shown);
  void SetPaused(bool paused);
  void Stop();

  static double NextDelay(double intervalSeconds, int failures, std::optional<int> retryAfterSeconds);

 private:
  LobbyRefresher(ClockFunc clock, ReadyFunc ready, double intervalSeconds);

  Task<bool> Refresh(bool honourRetryAfter);
  Task<bool> Run();
  Task<LobbyPoll> RefreshThroughClient(CancellationToken cancellation);
  void OnClientMatchChanged(const std::shared_ptr<Match>& match);
  bool Holds(const std::optional<MatchListResult>& list) const;
  double Earliest() const;
  double Now() const { return _clock(); }
  /// Sets the next read and tells the owner.
  void DueAt(double at);
  bool IsHeldBack() const;

  std::shared_ptr<MatchesClient> _client;
  LobbyRefreshFunc _refresh;
  ClockFunc _clock;
  ReadyFunc _ready;
  CancellationSource _stop;
  std::map<std::string, int> _changedDuringRefresh;
  std::optional<Task<bool>> _inFlight;
  std::optional<double> _retryUntil;
  std::string _ruleset;
  std::optional<std::string> _pool;
  double _intervalSeconds = DefaultIntervalSeconds;
  std::optional<MatchListResult> _latest;
  std::optional<bool> _hasMatches;
  bool _shown = true;
  bool _stopped = false;
  bool _paused = false;
  bool _refreshing = false;
  int _failures = 0;
  std::optional<double> _lastRefreshAt;
  std::optional<double> _lastAnsweredAt;
  double _dueAt = 0;
};

}  // namespace Brackenhold::Pelm::Matches::Logic
