/*
 * Decides when a match is read again and acts on what the answer says. Update starts PollAsync
 * once the due time has come; PollAsync awaits the poll function, takes in its hints with Learn
 * and sets the next due time from NextDelay and Fast. With a client, changes heard through its
 * events feed the same state, and during a poll the event handler leaves following and stopping to
 * PollAsync. Times are seconds of the injected clock. Stop is final: a stopped poller does not
 * start again.
 */
#include "backend/matches/logic/match_poller.h"

#include <algorithm>
#include <cmath>

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

bool IsOverStatus(const Match& match) {
  const MatchStatus status = match.Status();
  return status == MatchStatus::Ended || status == MatchStatus::Expired;
}

}  // namespace

MatchPoll MatchPoll::From(const std::shared_ptr<Logic::Match>& match, MatchPollOutcome outcome,
                          std::optional<int> retryAfterSeconds) {
  // Without a match only the outcome and the retry hint are filled; the unset fields make Learn
  // keep what earlier polls taught.
  MatchPoll poll{.Outcome = outcome, .RetryAfterSeconds = retryAfterSeconds, .Match = match};
  if (!match) return poll;
  poll.Over = IsOverStatus(*match);
  if (!match->moved_to.empty()) poll.MovedTo = match->moved_to;
  poll.OthersPlaying = MatchPoller::OthersPlaying(match.get());
  poll.PollSeconds = match->poll_seconds;
  poll.PollSecondsPlaying = match->poll_seconds_playing;
  return poll;
}

MatchPoller::MatchPoller(std::string matchId, MatchPresence presence, ClockFunc clock, ReadyFunc ready)
    : Presence(presence), _clock(std::move(clock)), _ready(std::move(ready)), _matchId(std::move(matchId)) {
  if (_matchId.empty()) throw ArgumentError("matchId cannot be empty", "matchId");
  if (!_clock) throw ArgumentError("clock is required", "clock");
  if (!_ready) _ready = [] { return true; };
  // Due at once, so the first Update polls without a wait if the owner is ready.
  _lastChangeAt = _dueAt = Now();
}

MatchPoller::MatchPoller(std::shared_ptr<MatchesClient> client, std::string matchId, MatchPresence presence,
                         ClockFunc clock, ReadyFunc ready)
    : MatchPoller(std::move(matchId), presence, std::move(clock), std::move(ready)) {
  if (!client) throw ArgumentError("client is required", "client");
  _client = std::move(client);
  _poll = [this](MatchPollRequest request, CancellationToken cancellation) {
    return PollThroughClient(std::move(request), cancellation);
  };
  // Looks the handler up when an error comes, so one set on the client later is used too. The weak
  // reference keeps this function from holding the client alive.
  HandlerError = [client = std::weak_ptr(_client)](const std::exception_ptr& error) {
    if (const auto held = client.lock(); held && held->HandlerError) held->HandlerError(error);
  };
  _client->MatchChanged.Add({this, &MatchPoller::OnClientMatchChanged});
  _client->Forgotten.Add({this, &MatchPoller::Stop});
}

MatchPoller::MatchPoller(MatchPollFunc poll, std::string matchId, MatchPresence presence, ClockFunc clock,
                         ReadyFunc ready)
    : MatchPoller(std::move(matchId), presence, std::move(clock), std::move(ready)) {
  if (!poll) throw ArgumentError("poll is required", "poll");
  _poll = std::move(poll);
}

double MatchPoller::Fast() const {
  const std::shared_ptr<Match> copy = _client ? _client->Latest(_matchId) : nullptr;
  const std::optional<int> pollSeconds = copy ? copy->poll_seconds : _pollSeconds;
  const std::optional<int> playingSeconds = copy ? copy->poll_seconds_playing : _pollSecondsPlaying;
  // Hints below 1 are ignored. While another player is playing the shorter interval wins: hints of
  // 5 and 2 give 2, and a general hint of 1 with no playing hint gives min(2, 1) = 1.
  const double fast = pollSeconds && *pollSeconds >= 1 ? *pollSeconds : FastSeconds;
  if (!OthersPlayingNow()) return fast;
  return std::min(playingSeconds && *playingSeconds >= 1 ? *playingSeconds : PlayingSeconds, fast);
}

bool MatchPoller::OthersPlayingNow() const {
  if (const std::shared_ptr<Match> copy = _client ? _client->Latest(_matchId) : nullptr)
    return OthersPlaying(copy.get());
  return _othersPlaying;
}

bool MatchPoller::OthersPlaying(const Match* match) {
  if (!match) return false;
  const bool seatPlays = std::ranges::any_of(
      match->seats, [](const MatchSeat& seat) { return !seat.is_me && seat.Presence() == MatchPresence::Playing; });
  return seatPlays || match->OpponentPresence() == MatchPresence::Playing;
}

double MatchPoller::NextDelay(double secondsSinceChange, int failures, std::optional<int> retryAfterSeconds,
                              double fastSeconds) {
  const double fast = fastSeconds > 0 ? std::min(fastSeconds, MaxFailureSeconds) : FastSeconds;
  const double slow = std::max(SlowSeconds, fast);
  double delay = fast;
  if (failures >= 1) {
    // Failures double the slow interval up to the cap: with fast at 3 the waits are 10, 20, 40 and
    // then 60 seconds. The exponent stops at 16, which keeps the power small however long the
    // failures go on.
    delay = std::min(MaxFailureSeconds, slow * std::pow(2.0, std::min(failures - 1, 16)));
  } else if (secondsSinceChange >= QuietSeconds) {
    delay = slow;
  }
  if (retryAfterSeconds && *retryAfterSeconds >= 1) delay = std::max(delay, static_cast<double>(*retryAfterSeconds));
  return delay;
}

double MatchPoller::Earliest(double at) const { return _retryUntil ? std::max(at, *_retryUntil) : at; }

bool MatchPoller::Update() {
  if (_stopped || _paused || _polling) return false;
  const double now = Now();
  if (now < _dueAt) return false;
  if (!_ready()) {
    _dueAt = now + NotReadySeconds;
    return false;
  }
  PollAsync().Forget();
  return true;
}

Task<> MatchPoller::PollAsync() {
  if (_stopped || _polling) co_return;
  _polling = true;
  _changedDuringPoll = false;
  const std::string id = _matchId;
  const double start = Now();
  // _lastFullAt starts at minus infinity, so with FullReadEverySeconds set the first poll is a
  // full one.
  const bool full = _fullNext || (FullReadEverySeconds && start - _lastFullAt >= *FullReadEverySeconds);
  std::optional<MatchPoll> poll;
  try {
    poll = co_await _poll(MatchPollRequest{id, Presence, full}, _stop.Token());
  } catch (const OperationCanceled&) {
    // A cancel that Stop asked for is expected. Another one is reported and, with no poll to show,
    // counts as a failure below.
    if (!_stop.IsCanceled() && HandlerError) HandlerError(std::current_exception());
  } catch (...) {
    if (HandlerError) HandlerError(std::current_exception());
  }
  _polling = false;
  if (_stopped || _matchId != id) co_return;
  const double now = Now();
  _lastPollAt = now;
  const bool failed = !poll || poll->Outcome == MatchPollOutcome::Failed || poll->Outcome == MatchPollOutcome::Gone;
  if (poll) {
    // The full-read marks move only on success, so a failed full read is asked for again at the
    // next poll.
    if (!failed && full) {
      _fullNext = false;
      _lastFullAt = start;
    }
    Learn(*poll);
  }
  if (poll && poll->Outcome == MatchPollOutcome::Changed) {
    _lastChangeAt = now;
    _failures = 0;
  } else {
    // The client may report a change during a poll that then fails; that still counts as activity.
    if (_changedDuringPoll) _lastChangeAt = now;
    _failures = failed ? _failures + 1 : 0;
  }
  const std::optional<int> retry = poll ? poll->RetryAfterSeconds : std::nullopt;
  _retryUntil = retry && *retry >= 1 ? std::optional(now + *retry) : std::nullopt;
  double since = now - _lastChangeAt;
  // While others play, the quiet limit stretches: 90 seconds after a change the fast interval
  // still holds, and at 120 it gives way to the slow one.
  if (OthersPlayingNow() && since < PlayingQuietSeconds) since = 0;
  const RandomFunc& random = Random ? Random : (_client ? _client->Random : Random);
  _dueAt = now + MatchesTiming::Wait(NextDelay(since, _failures, std::nullopt, Fast()), retry, MaxWaitSeconds, random);
  if (failed) {
    if (poll && poll->Outcome == MatchPollOutcome::Gone) StopGone(true);
    co_return;
  }
  if (poll->MovedTo && *poll->MovedTo != _matchId) {
    Follow(*poll->MovedTo);
    co_return;
  }
  if (poll->Over) StopGone(false);
}

void MatchPoller::Learn(const MatchPoll& poll) {
  if (poll.PollSeconds) _pollSeconds = poll.PollSeconds;
  if (poll.PollSecondsPlaying) _pollSecondsPlaying = poll.PollSecondsPlaying;
  if (poll.OthersPlaying) _othersPlaying = *poll.OthersPlaying;
}

Task<MatchPoll> MatchPoller::PollThroughClient(MatchPollRequest request, CancellationToken cancellation) {
  const std::shared_ptr<Match> copy = _client->Latest(request.MatchId);
  std::optional<int> knownVersion;
  // A copy known only from a list is not offered as the known version, so the whole match is asked
  // for.
  if (!request.Full && copy && !_client->SeenOnlyInLobby(request.MatchId)) knownVersion = copy->version;
  std::optional<MatchResult> result;
  try {
    result = co_await _client->GetAsync(request.MatchId, knownVersion, request.Presence, cancellation);
  } catch (const MatchesRequestException& failure) {
    co_return MatchPoll{.Outcome = MatchPollOutcome::Failed, .RetryAfterSeconds = failure.RetryAfterSeconds};
  }
  // GetAsync can raise MatchChanged while it runs, and OnClientMatchChanged then sets this flag,
  // so it has to be read after the await.
  MatchPollOutcome outcome = _changedDuringPoll ? MatchPollOutcome::Changed : MatchPollOutcome::Unchanged;
  if (result->Code() == MatchCode::NotFound) {
    outcome = MatchPollOutcome::Gone;
  } else if (!result->NotModified && !result->Succeeded()) {
    co_return MatchPoll{.Outcome = MatchPollOutcome::Failed, .RetryAfterSeconds = result->RetryAfterSeconds};
  }
  // Built from the client's copy, because a not-modified result carries no match of its own.
  co_return MatchPoll::From(_client->Latest(request.MatchId), outcome, result->RetryAfterSeconds);
}

void MatchPoller::OnClientMatchChanged(const std::shared_ptr<Match>& match) {
  if (_stopped || !match || match->id != _matchId) return;
  if (_polling) _changedDuringPoll = true;
  if (match->moved_to.empty()) {
    const double now = Now();
    _lastChangeAt = now;
    // Can bring the next poll forward but never push it back, and leaves a wait after failures
    // alone.
    if (!_polling && _failures == 0) _dueAt = std::min(_dueAt, Earliest(now + Fast()));
    RaiseGuarded(OnMatchChanged, HandlerError, match);
    if (!_polling && IsOverStatus(*match)) StopGone(false);
  } else if (!_polling) {
    Follow(match->moved_to);
  }
}

void MatchPoller::PollNow() {
  // Ignored during a poll, whose end sets _dueAt anyway. Cuts a wait after failures short, but not
  // the server's retry time.
  if (!_stopped && !_polling) _dueAt = Earliest(Now());
}

void MatchPoller::PollIn(double seconds) {
  if (!_stopped && !_polling) _dueAt = Earliest(Now() + std::max(0.0, seconds));
}

void MatchPoller::PollSoon() {
  if (_stopped) return;
  const double now = Now();
  _lastChangeAt = now;
  if (_failures == 0) _dueAt = std::min(_dueAt, Earliest(now));
}

void MatchPoller::NoteChange() {
  if (_stopped) return;
  const double now = Now();
  _lastChangeAt = now;
  if (!_polling && _failures == 0) _dueAt = std::min(_dueAt, Earliest(now + Fast()));
}

void MatchPoller::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  if (paused || _stopped) return;
  const double now = Now();
  // Coming back counts as activity, and the poll becomes due now even after failures, unless
  // _retryUntil is later.
  _lastChangeAt = now;
  _dueAt = std::min(_dueAt, Earliest(now));
}

void MatchPoller::SetIntervals(std::optional<int> pollSeconds, std::optional<int> pollSecondsPlaying) {
  // Overwrites with empty values too, unlike Learn. When the client holds a copy, Fast uses the
  // copy's hints instead.
  _pollSeconds = pollSeconds;
  _pollSecondsPlaying = pollSecondsPlaying;
}

void MatchPoller::Follow(const std::string& newId) {
  _movedFrom = _matchId;
  _matchId = newId;
  // The old match's retry time and failures don't apply to the new id, which is read in full at
  // the next poll.
  _retryUntil.reset();
  _fullNext = true;
  _failures = 0;
  _lastChangeAt = _dueAt = Now();
  RaiseGuarded(OnMoved, HandlerError, this);
}

void MatchPoller::StopGone(bool notFound) {
  if (_stopped) return;
  Event<MatchPoller*> handlers;
  // Stop clears OnGone, so the live handlers are copied first. They run after Stop and find Gone
  // and Stopped already true.
  if (const auto subscriptions = OnGone.Snapshot()) {
    for (const auto& subscription : *subscriptions) {
      if (!subscription->removed) handlers.Add(subscription->delegate);
    }
  }
  _gone = true;
  _notFound = notFound;
  Stop();
  RaiseGuarded(handlers, HandlerError, this);
}

void MatchPoller::Stop() {
  if (_stopped) return;
  _stopped = true;
  _stop.Cancel();
  if (_client) {
    _client->MatchChanged.Remove({this, &MatchPoller::OnClientMatchChanged});
    _client->Forgotten.Remove({this, &MatchPoller::Stop});
  }
  OnMatchChanged.Clear();
  OnGone.Clear();
  OnMoved.Clear();
}

}  // namespace Brackenhold::Pelm::Matches::Logic
