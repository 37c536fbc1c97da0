/*
 * Decides when the list of matches is fetched again, and tells listeners when a new one came. The
 * owner calls Update regularly; once _dueAt has passed it starts a run, which fetches through
 * _refresh, records the outcome and sets the next due time. Showing, resuming and changed matches
 * don't fetch by themselves but pull _dueAt forward. At most one run is under way, and callers who
 * ask meanwhile share its task. Stop is final.
 */
#include "backend/matches/logic/lobby_refresher.h"

#include <algorithm>
#include <cmath>

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

Task<bool> Completed(bool value) { co_return value; }

}  // namespace

LobbyRefresher::LobbyRefresher(ClockFunc clock, ReadyFunc ready, double intervalSeconds)
    : _clock(std::move(clock)), _ready(std::move(ready)) {
  if (!_clock) throw ArgumentError("clock is required", "clock");
  if (!_ready) _ready = [] { return true; };
  // Zero, a negative number and NaN all fail this comparison and get the default.
  _intervalSeconds = intervalSeconds > 0 ? intervalSeconds : DefaultIntervalSeconds;
  _dueAt = Now();
}

LobbyRefresher::LobbyRefresher(std::shared_ptr<MatchesClient> client, std::string ruleset, ClockFunc clock,
                               ReadyFunc ready, double intervalSeconds, std::string pool)
    : LobbyRefresher(std::move(clock), std::move(ready), intervalSeconds) {
  if (!client) throw ArgumentError("client is required", "client");
  _client = std::move(client);
  _ruleset = std::move(ruleset);
  if (!pool.empty()) _pool = std::move(pool);
  _refresh = [this](CancellationToken cancellation) { return RefreshThroughClient(cancellation); };
  // The weak pointer keeps this handler from holding the client alive. The client's handler is
  // looked up at the time of the error, so one that is set later is used too.
  HandlerError = [client = std::weak_ptr(_client)](const std::exception_ptr& error) {
    if (const auto held = client.lock(); held && held->HandlerError) held->HandlerError(error);
  };
  _client->MatchChanged.Add({this, &LobbyRefresher::OnClientMatchChanged});
  _client->Forgotten.Add({this, &LobbyRefresher::Stop});
}

LobbyRefresher::LobbyRefresher(LobbyRefreshFunc refresh, ClockFunc clock, ReadyFunc ready, double intervalSeconds)
    : LobbyRefresher(std::move(clock), std::move(ready), intervalSeconds) {
  if (!refresh) throw ArgumentError("refresh is required", "refresh");
  _refresh = std::move(refresh);
}

// Doubles per failure: with an interval of 10, one failure gives 20 and two give 40, up to
// MaxFailureSeconds. The server's wait is applied after that cap and can only lengthen the delay.
double LobbyRefresher::NextDelay(double intervalSeconds, int failures, std::optional<int> retryAfterSeconds) {
  double delay = intervalSeconds;
  if (failures >= 1) delay = std::min(MaxFailureSeconds, std::pow(2.0, std::min(failures, 16)) * intervalSeconds);
  if (retryAfterSeconds && *retryAfterSeconds >= 1) delay = std::max(delay, static_cast<double>(*retryAfterSeconds));
  return delay;
}

// The soonest time that respects both the minimum gap after the last run and the server's retry
// time; never in the past.
double LobbyRefresher::Earliest() const {
  double at = Now();
  if (_lastRefreshAt) at = std::max(at, *_lastRefreshAt + MinGapSeconds);
  if (_retryUntil) at = std::max(at, *_retryUntil);
  return at;
}

bool LobbyRefresher::IsStale() const {
  if (!_lastAnsweredAt) return true;
  // True only when the list is known to be empty. While _hasMatches is still unset, the comparison
  // is false and the resume gap applies.
  const double gap = _hasMatches == false ? QuietGapSeconds : ResumeGapSeconds;
  return Now() - *_lastAnsweredAt >= gap;
}

bool LobbyRefresher::Update() {
  if (IsHeldBack()) return false;
  const double now = Now();
  if (now < _dueAt) return false;
  if (!_ready()) {
    // Not being ready postpones the next look without counting as a failure, so the back-off
    // doesn't grow.
    DueAt(now + NotReadySeconds);
    return false;
  }
  Refresh(false).Forget();
  return true;
}

bool LobbyRefresher::IsHeldBack() const { return _stopped || _paused || _refreshing; }

double LobbyRefresher::SecondsUntilDue() const {
  if (IsHeldBack()) return kNever;
  return std::max(_dueAt - Now(), 0.0);
}

void LobbyRefresher::DueAt(double at) {
  _dueAt = at;
  OnDueChanged.Raise();
}

Task<bool> LobbyRefresher::RefreshAsync() { return Refresh(true); }

// A paused refresher still accepts this call; only Update heeds the pause. False stands for a
// refresh that did not run or got no answer.
Task<bool> LobbyRefresher::Refresh(bool honourRetryAfter) {
  if (_stopped) return Completed(false);
  if (_inFlight) return *_inFlight;
  if (honourRetryAfter && _retryUntil && Now() < *_retryUntil) return Completed(false);
  Task<bool> run = Run();
  // Run may finish before it returns, and it has then already cleared _inFlight. Storing the
  // finished task would make later calls return its old result forever.
  if (!run.IsDone()) _inFlight = run;
  return run;
}

Task<bool> LobbyRefresher::Run() {
  _refreshing = true;
  std::optional<LobbyPoll> poll;
  try {
    poll = co_await _refresh(_stop.Token());
  } catch (const OperationCanceled&) {
    // The cancellation that Stop causes is expected and stays silent; one from elsewhere is
    // reported.
    if (!_stop.IsCanceled() && HandlerError) HandlerError(std::current_exception());
  } catch (...) {
    if (HandlerError) HandlerError(std::current_exception());
  }
  // Cleared before any event is raised, so a handler that asks for a refresh gets a new run and
  // not the one it is called from.
  _inFlight.reset();
  _refreshing = false;
  // Stop may have come during the wait; the answer is then dropped and no due time is set.
  if (_stopped) {
    _changedDuringRefresh.clear();
    co_return false;
  }
  const double now = Now();
  _lastRefreshAt = now;
  const bool answered =
      poll && (poll->Outcome == MatchPollOutcome::Changed || poll->Outcome == MatchPollOutcome::Unchanged);
  if (answered) {
    _lastAnsweredAt = now;
    if (poll->HasMatches) _hasMatches = poll->HasMatches;
    _failures = 0;
  } else {
    ++_failures;
  }
  const std::optional<int> retry = poll ? poll->RetryAfterSeconds : std::nullopt;
  _retryUntil = retry && *retry >= 1 ? std::optional(now + *retry) : std::nullopt;
  std::optional<MatchListResult> fresh;
  if (answered && poll->Outcome == MatchPollOutcome::Changed && poll->List) {
    fresh = std::move(poll->List);
    _latest = fresh;
  }
  const RandomFunc& random = Random ? Random : (_client ? _client->Random : Random);
  // The retry time goes to Wait separately, so NextDelay gets none. While the lobby is hidden
  // nothing is scheduled.
  DueAt(_shown ? now + MatchesTiming::Wait(NextDelay(_intervalSeconds, _failures, std::nullopt), retry,
                                           MatchesTiming::MaxWaitSeconds, random)
               : kNever);
  // A match that changed during the request may be missing from the answer, which could have been
  // made earlier. RefreshSoon must follow the DueAt above, which would otherwise overwrite the
  // earlier time.
  const bool holds = _changedDuringRefresh.empty() || Holds(fresh);
  _changedDuringRefresh.clear();
  if (!holds && _shown) RefreshSoon();
  // Raised last, when the state is settled, so handlers may call back into the refresher.
  if (fresh) RaiseGuarded(OnLobbyChanged, HandlerError, *fresh);
  co_return answered;
}

// If m1 changed to version 5 during the run, a list with m1 at version 4 or without it doesn't
// hold; version 5 or 6 does.
bool LobbyRefresher::Holds(const std::optional<MatchListResult>& list) const {
  if (!list || list->matches.empty()) return false;
  return std::ranges::all_of(_changedDuringRefresh, [&list](const auto& change) {
    return std::ranges::any_of(list->matches, [&change](const std::shared_ptr<Match>& match) {
      return match->id == change.first && match->version >= change.second;
    });
  });
}

Task<LobbyPoll> LobbyRefresher::RefreshThroughClient(CancellationToken cancellation) {
  const std::string etag = _latest ? _latest->etag : std::string();
  std::optional<MatchListResult> result;
  try {
    result = co_await _client->ListAsync(_ruleset, etag, _pool.value_or(""), cancellation);
  } catch (const MatchesRequestException& failure) {
    // Keeps the server's retry time, which would be lost if Run caught the exception. Other
    // exceptions pass on to Run.
    co_return LobbyPoll{.Outcome = MatchPollOutcome::Failed, .RetryAfterSeconds = failure.RetryAfterSeconds};
  }
  LobbyPoll poll{.RetryAfterSeconds = result->RetryAfterSeconds};
  if (result->NotModified) {
    poll.Outcome = MatchPollOutcome::Unchanged;
  } else {
    poll.Outcome = result->Succeeded() ? MatchPollOutcome::Changed : MatchPollOutcome::Failed;
  }
  if (poll.Outcome != MatchPollOutcome::Failed) poll.HasMatches = !result->matches.empty();
  poll.List = std::move(result);
  co_return poll;
}

void LobbyRefresher::RefreshSoon() {
  // After a failure the back-off stands, so changed matches can't hurry a struggling server.
  if (_stopped || _failures >= 1) return;
  DueAt(std::min(_dueAt, Earliest()));
}

bool LobbyRefresher::RefreshIfStale() {
  if (_stopped || !IsStale()) return false;
  if (_retryUntil && *_retryUntil > Now()) return false;
  DueAt(std::min(_dueAt, Earliest()));
  return true;
}

void LobbyRefresher::OnClientMatchChanged(const std::shared_ptr<Match>& match) {
  if (_stopped || !match) return;
  if (_refreshing) {
    // Only the highest version per match is kept, as changes may be reported out of order.
    const auto recorded = _changedDuringRefresh.find(match->id);
    if (recorded == _changedDuringRefresh.end() || recorded->second < match->version) {
      _changedDuringRefresh[match->id] = match->version;
    }
  } else if (_shown) {
    RefreshSoon();
  }
}

void LobbyRefresher::SetShown(bool shown) {
  if (_stopped || _shown == shown) return;
  _shown = shown;
  // A hidden lobby's due time is infinite, so the minimum then yields the earliest allowed time.
  DueAt(shown ? std::min(_dueAt, Earliest()) : kNever);
}

void LobbyRefresher::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  if (paused || _stopped) return;
  if (_shown) {
    DueAt(std::min(_dueAt, Earliest()));
  } else if (!RefreshIfStale()) {
    OnDueChanged.Raise();  // Its time may have come while it was paused.
  }
}

void LobbyRefresher::Stop() {
  if (_stopped) return;
  // Set before the cancel, so a run that resumes during Cancel already sees it, and a nested Stop
  // returns at once.
  _stopped = true;
  _stop.Cancel();
  if (_client) {
    _client->MatchChanged.Remove({this, &LobbyRefresher::OnClientMatchChanged});
    _client->Forgotten.Remove({this, &LobbyRefresher::Stop});
  }
  OnLobbyChanged.Clear();
  OnDueChanged.Clear();
}

}  // namespace Brackenhold::Pelm::Matches::Logic
