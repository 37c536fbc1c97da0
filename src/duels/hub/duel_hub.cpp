/*
 * Keeps the run's duel state in one struct and feeds its match cache from three sources: lobby
 * lists, matches carried by other answers, and the service's own news. A list passes through
 * `ReadShared`, `ReadLobby`, `Accept` and `Refill`; a single match passes through `Apply` and
 * `Store`. Versions decide between two copies of a match, while a counter raised by each store and
 * forget tells what happened after a list was asked for. Installing another service empties the
 * cache, and a list answer still on its way from the old one is ignored.
 */
#include "duels/hub/duel_hub.h"

#include <algorithm>

#include "backend/matches/logic/guarded_events.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_gate.h"
#include "duels/core/duel_lobby.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"

namespace Brackenhold::Duels::DuelHub {
namespace {

using Core::DuelMatch;
using Core::DuelResult;
namespace Wire = Pelm::Matches::Logic;

struct State {
  std::shared_ptr<Core::IDuelService> service;
  std::function<std::string()> language;
  std::function<double()> clock;
  Event<> changed;
  Event<const DuelMatch&> matchUpdated;
  Event<> routeQueued;
  Event<> rewardShown;
  std::map<std::string, DuelMatch> matches;
  // The value of `applied` at each match's last `Store`; a stamp above the one a list read started
  // with means the match is newer than that request.
  std::map<std::string, std::int64_t> appliedAt;
  /// Orders stores and forgets against list reads; it never runs back.
  std::int64_t applied = 0;
  std::string etag;
  std::string account;
  /// The lobby read in flight, which every asker of a read joins.
  std::optional<Task<bool>> lobbyRead;
  // Identifies the latest shared read, and is not reset with the service, so an older read that
  // ends late cannot be taken for the current one.
  int readNumber = 0;
  DuelRoute pendingRoute;
  bool hasAnswer = false;
  bool hasLobby = false;
  bool lastReadFailed = false;
  bool unavailable = false;
  std::optional<int> retryAfterSeconds;
  std::shared_ptr<Wire::LobbyRefresher> refresher;
  int summaryCount = 0;
  bool lastReadUnchanged = false;
  // The value of `applied` when the player deleted the match, compared with a list read's start
  // just as `appliedAt` is.
  std::map<std::string, std::int64_t> forgotten;
  // The version a match had when it was marked gone; only a higher version may replace the ended
  // copy.
  std::map<std::string, int> gone;
  int routesFollowed = 0;
  /// Holds the hub's subscription to the service's news, so that it can end with the service.
  Object subscriber;
};

PerRun<State> state;

State& Hub() { return *state; }

void LogHandlerFailure(const std::exception_ptr& error) { Log::Exception(error); }

void RaiseChanged() { Wire::RaiseGuarded(Hub().changed, LogHandlerFailure); }

void SetMatchesOff(bool off) { Core::DuelGate::SetMatchesOff(off); }

// Every change of the pending route goes through here, so that the gate's flag for a route from
// outside cannot drift from the route itself.
void SetPendingRoute(DuelRoute route) {
  Hub().pendingRoute = std::move(route);
  Core::DuelGate::SetPendingRouteFromOutside(Hub().pendingRoute.FromOutside());
}

bool InCurrentLanguage(const DuelMatch& match) { return match.Language == Language(); }

bool MayRead() { return Hub().service && Core::DuelGate::SwitchedOn() && Core::DuelGate::LevelUnlocked(); }

bool RefresherRunning() { return Hub().refresher && !Hub().refresher->Stopped(); }

int CurrentRoundCount(const DuelMatch& match, bool hints) {
  if (!match.Current) return 0;
  return static_cast<int>(hints ? match.Current->Hints.size() : match.Current->Darts.size());
}

/// Another player's duels: a route to one of the old player's matches goes with them.
void StartAfresh(const std::function<std::shared_ptr<Core::IDuelService>()>& create) {
  // The route goes first because `SetService` raises `Changed`, and a handler must not find the
  // old player's match still waiting. Other kinds of route stay.
  if (Hub().pendingRoute.Kind == DuelRouteKind::Match) SetPendingRoute(DuelRoute::None());
  SetService(create());
}

Task<bool> ReadLobby() {
  State& hub = Hub();
  try {
    const std::shared_ptr<Core::IDuelService> service = hub.service;
    // Taken before the await: a match stored while the list is on its way gets a higher stamp.
    // With `applied` at 4 here, that store is stamped 5, and `Refill` sees 5 > 4.
    const std::int64_t startedAt = hub.applied;
    // Without a lobby in the cache the etag is left empty, since an answer of "not modified" would
    // leave nothing to show.
    const std::string etag = hub.hasLobby ? hub.etag : "";
    const Core::DuelLobbyResult answer = co_await service->List(etag);
    // The service may have been replaced during the await; its answer belongs to the old cache and
    // must not touch the new state.
    if (hub.service != service) co_return false;
    hub.retryAfterSeconds = answer.RetryAfterSeconds;
    // Worked out before `Accept`, which sets `hasAnswer` and clears `lastReadFailed`. It lets an
    // unchanged list still raise `Changed` when it ends a failure or is the first success.
    const bool mustAnnounce = !hub.hasAnswer || !hub.hasLobby || hub.lastReadFailed;
    if (!Accept(&answer)) co_return false;
    hub.lastReadUnchanged = answer.NotModified;
    if (!answer.NotModified) Refill(answer.Matches, startedAt);
    if (!answer.NotModified) hub.summaryCount = answer.YourTurnCount;
    // Stored after `Refill`, so that an exception on the way there does not leave the etag of a
    // list the cache never took in.
    hub.etag = answer.Etag;
    hub.hasLobby = true;
    if (!answer.NotModified || mustAnnounce) RaiseChanged();
    co_return true;
  } catch (const std::exception& error) {
    Log::Warning("[Duels] Reading the lobby failed: {}", error.what());
  }
  hub.lastReadFailed = true;
  RaiseChanged();
  co_return false;
}

Task<bool> SharedRead(int number) {
  const bool answer = co_await ReadLobby();
  // Clears only its own entry. If read 1 is still out when `SetService` drops it and read 2
  // starts, read 1 ends with 1 != 2 and leaves read 2 joinable.
  if (Hub().readNumber == number) Hub().lobbyRead.reset();
  co_return answer;
}

}  // namespace

std::shared_ptr<Core::IDuelService> Service() { return Hub().service; }

std::string Language() { return Hub().language ? Hub().language() : "en"; }
void SetLanguage(std::function<std::string()> language) { Hub().language = std::move(language); }

double Clock() { return Hub().clock ? Hub().clock() : Time::RealtimeSinceStartup(); }
void SetClock(std::function<double()> clock) { Hub().clock = std::move(clock); }

Event<>& Changed() { return Hub().changed; }
Event<const DuelMatch&>& MatchUpdated() { return Hub().matchUpdated; }
Event<>& RouteQueued() { return Hub().routeQueued; }
Event<>& RewardShown() { return Hub().rewardShown; }

bool HasAnswer() { return Hub().hasAnswer; }
bool HasLobby() { return Hub().hasLobby; }
bool LastReadFailed() { return Hub().lastReadFailed; }
bool Unavailable() { return Hub().unavailable; }
bool MatchesOff() { return Core::DuelGate::MatchesOff(); }
std::optional<int> RetryAfterSeconds() { return Hub().retryAfterSeconds; }
int RoutesFollowed() { return Hub().routesFollowed; }
bool Enabled() { return Hub().service && !Hub().unavailable && !MatchesOff(); }
bool IsReadingLobby() { return Hub().lobbyRead && Hub().lobbyRead->IsRunning(); }
bool HasRoute() { return !Hub().pendingRoute.IsNone(); }

std::shared_ptr<Wire::LobbyRefresher> Refresher() { return Hub().refresher; }
void SetRefresher(std::shared_ptr<Wire::LobbyRefresher> refresher) { Hub().refresher = std::move(refresher); }

// The account, the pending route, the language, the clock and the refresher outlive the change;
// `applied` does too, so stamps stay comparable.
void SetService(std::shared_ptr<Core::IDuelService> service) {
  State& hub = Hub();
  // Unsubscribes before disposing, so the old service's news can no longer reach `Apply`.
  // Installing the same service again skips the disposal but still clears the cache.
  if (hub.service) hub.service->MatchChanged().RemoveAllOf(&hub.subscriber);
  if (hub.service && hub.service != service) hub.service->Dispose();
  hub.service = std::move(service);
  hub.matches.clear();
  hub.appliedAt.clear();
  hub.forgotten.clear();
  hub.gone.clear();
  hub.retryAfterSeconds.reset();
  hub.etag.clear();
  hub.lobbyRead.reset();
  SetMatchesOff(false);
  hub.unavailable = hub.lastReadFailed = hub.hasLobby = hub.hasAnswer = hub.lastReadUnchanged = false;
  hub.summaryCount = 0;
  if (hub.service) hub.service->MatchChanged().Add({&hub.subscriber, [](const DuelMatch& match) { Apply(match); }});
  RaiseChanged();
}

// From no account to "a" just records it and answers false; from "a" to "b" starts afresh and
// answers true. An empty account is ignored, so a moment without an id does not count as a change.
bool SyncAccount(const std::string& account, const std::function<std::shared_ptr<Core::IDuelService>()>& create) {
  State& hub = Hub();
  if (account.empty() || account == hub.account) return false;
  const bool hadAccount = !hub.account.empty();
  hub.account = account;
  if (!hadAccount || !create) return false;
  StartAfresh(create);
  return true;
}

bool ForgetAccount(const std::function<std::shared_ptr<Core::IDuelService>()>& create) {
  if (Hub().account.empty()) return false;
  // Emptied before the fresh start, so that the next id `SyncAccount` hears is only recorded and
  // does not replace the service a second time. `create` must be callable here.
  Hub().account.clear();
  StartAfresh(create);
  return true;
}

void NotifyProfileChanged() { RaiseChanged(); }
void NoteRewardShown() { Hub().rewardShown.Raise(); }

std::optional<DuelMatch> Get(const std::string& matchId) {
  const auto found = Hub().matches.find(matchId);
  return found == Hub().matches.end() ? std::nullopt : std::optional(found->second.Clone());
}

bool Holds(const std::string& matchId) { return Hub().matches.contains(matchId); }

std::vector<DuelMatch> AllMatches() {
  std::vector<DuelMatch> all;
  for (const auto& [id, match] : Hub().matches) all.push_back(match.Clone());
  return all;
}

std::vector<DuelMatch> Lobby() {
  std::vector<DuelMatch> lobby;
  for (const auto& [id, match] : Hub().matches) {
    if (InCurrentLanguage(match) && match.EndReason != Core::DuelEndReason::Redundant && !match.NobodyJoined()) {
      lobby.push_back(match.Clone());
    }
  }
  return Core::DuelLobby::Sort(std::move(lobby));
}

// Counts every language and leaves out only redundant matches, so it can be higher than the size
// of `Lobby()`.
int MatchCount() {
  return static_cast<int>(std::ranges::count_if(
      Hub().matches, [](const auto& entry) { return entry.second.EndReason != Core::DuelEndReason::Redundant; }));
}

// Until a list has been read the answer is unknown and counts as yes.
bool HasMatches() { return !Hub().hasLobby || MatchCount() > 0; }

int YourTurnCount() {
  if (!Hub().hasLobby) return Hub().summaryCount;
  return static_cast<int>(std::ranges::count_if(Hub().matches, [](const auto& entry) {
    const DuelMatch& match = entry.second;
    return InCurrentLanguage(match) && match.IsLive() && match.IsMyTurn;
  }));
}

void Apply(const DuelMatch& match) {
  State& hub = Hub();
  if (match.Id.empty()) return;
  const auto cached = hub.matches.find(match.Id);
  // An older version is dropped; an equal one goes on, because some parts change without a new
  // version.
  if (cached != hub.matches.end() && cached->second.Version > match.Version) return;
  if (const auto gone = hub.gone.find(match.Id); gone != hub.gone.end()) {
    // For a match marked gone at version 7, another copy at 7 is dropped even if its presence or
    // nudge differs, which would otherwise bring it back to life. Version 8 lifts the mark and is
    // stored.
    if (gone->second >= match.Version) return;
    hub.gone.erase(gone);
  }
  // An identical copy ends here, so repeated answers raise no events.
  if (cached == hub.matches.end() || cached->second.Version != match.Version ||
      ChangedAtSameVersion(cached->second, match)) {
    Store(match);
  }
}

// Hints and darts of the current round are compared by number only, and a missing round counts as
// 0 of each.
bool ChangedAtSameVersion(const DuelMatch& known, const DuelMatch& match) {
  return known.Unseen != match.Unseen || known.NudgeAllowed != match.NudgeAllowed ||
         known.OpponentPresence != match.OpponentPresence || known.NudgeNextAt != match.NudgeNextAt ||
         known.FillBy != match.FillBy || CurrentRoundCount(known, true) != CurrentRoundCount(match, true) ||
         CurrentRoundCount(known, false) != CurrentRoundCount(match, false);
}

// Writes without checking versions, which is left to the caller. The cache and stamp are set
// before any event, so handlers that call `Get` already see the new match.
void Store(const DuelMatch& match) {
  State& hub = Hub();
  hub.matches[match.Id] = match.Clone();
  hub.appliedAt[match.Id] = ++hub.applied;
  hub.hasAnswer = true;
  Core::DuelAnalytics::NoteMatch(match);
  // Each handler gets a copy of its own, and one that throws stops none of the others.
  const auto subscriptions = hub.matchUpdated.Snapshot();
  if (subscriptions) {
    for (const auto& subscription : *subscriptions) {
      // The snapshot still lists a handler that an earlier one removed during this same round; the
      // flag keeps it from being called.
      if (subscription->removed) continue;
      try {
        subscription->delegate(match.Clone());
      } catch (...) {
        LogHandlerFailure(std::current_exception());
      }
    }
  }
  RaiseChanged();
}

// Turns the cached live match into an ended one locally, so screens hear of it through the usual
// events. A match not held or already over is left alone.
void MarkGone(const std::string& matchId) {
  const auto cached = Hub().matches.find(matchId);
  if (cached == Hub().matches.end() || !cached->second.IsLive()) return;
  DuelMatch gone = cached->second.Clone();
  gone.IsMyTurn = false;
  gone.Status = Core::DuelStatus::Ended;
  gone.EndReason = Core::DuelEndReason::Deleted;
  if (!gone.EndedAt) gone.EndedAt = DateTime::UtcNow();
  // Recorded before `Store`, whose handlers may pass the match's last live copy back to `Apply`.
  Hub().gone[matchId] = gone.Version;
  Store(gone);
}

void Forget(const std::string& matchId) {
  State& hub = Hub();
  if (matchId.empty()) return;
  hub.appliedAt.erase(matchId);
  // Stamped even when the match is not cached, so a list already on its way cannot bring it back.
  // With a read started at 5, the stamp 6 makes `Refill` skip the match; a read started at 6 takes
  // it again if the service still lists it.
  hub.forgotten[matchId] = ++hub.applied;
  if (hub.matches.erase(matchId) > 0) RaiseChanged();
}

Task<bool> RefreshLobby() {
  if (!MayRead()) co_return false;
  if (!RefresherRunning()) co_return co_await ReadShared();
  if (Hub().service->Ready()) co_return co_await Hub().refresher->RefreshAsync();
  // The service is not ready, so the read is left to the refresher; the false answered here means
  // "not read yet", not that a read failed.
  Hub().refresher->RefreshSoon();
  co_return false;
}

void RefreshLobbyIfStale() {
  if (!MayRead()) return;
  // With no refresher running nothing judges staleness, so this reads at once, without waiting for
  // the result.
  if (!RefresherRunning()) return ReadShared().Forget();
  Hub().refresher->RefreshIfStale();
}

Task<bool> ReadShared() {
  if (!MayRead()) co_return false;
  State& hub = Hub();
  if (!hub.lobbyRead || !hub.lobbyRead->IsRunning()) hub.lobbyRead = SharedRead(++hub.readNumber);
  // Awaits a copy of the task, because `SharedRead` resets `lobbyRead` while its askers are still
  // waiting on it.
  const Task<bool> read = *hub.lobbyRead;
  co_return co_await read;
}

// The cancellation token is not used: the read is shared, and other askers may be waiting for it.
// `HasMatches` is left unset until a list has been read.
Task<Wire::LobbyPoll> ReadLobbyOnce(CancellationToken) {
  const bool succeeded = co_await ReadShared();
  Wire::LobbyPoll poll{.Outcome = !succeeded                ? Wire::MatchPollOutcome::Failed
                                  : Hub().lastReadUnchanged ? Wire::MatchPollOutcome::Unchanged
                                                            : Wire::MatchPollOutcome::Changed,
                       .RetryAfterSeconds = Hub().retryAfterSeconds};
  if (Hub().hasLobby) poll.HasMatches = MatchCount() > 0;
  co_return poll;
}

bool Accept(const DuelResult* result) {
  State& hub = Hub();
  // These two codes say nothing about the lobby, so the read state stays as it was and no event is
  // raised.
  if (result && (result->Code == Core::DuelCode::AccountChanged || result->Code == Core::DuelCode::NotReady)) {
    return false;
  }
  if (result && result->Succeeded()) {
    // A success raises no event here; the caller does so once the cache is filled. A failure
    // raises `Changed` below, and a null result counts as one.
    hub.lastReadFailed = hub.unavailable = false;
    SetMatchesOff(false);
    hub.hasAnswer = true;
    return true;
  }
  hub.lastReadFailed = true;
  if (result && result->Code == Core::DuelCode::Unavailable) hub.unavailable = true;
  if (result && result->Code == Core::DuelCode::MatchesOff) SetMatchesOff(true);
  RaiseChanged();
  return false;
}

// Raises no event itself, so `ReadLobby` can announce the whole list once.
void Refill(const std::vector<DuelMatch>& matches, std::int64_t readStartedAt) {
  State& hub = Hub();
  std::map<std::string, DuelMatch> old = std::exchange(hub.matches, {});
  const auto storedSince = [&](const std::string& id) {
    const auto stamp = hub.appliedAt.find(id);
    return stamp != hub.appliedAt.end() && stamp->second > readStartedAt;
  };
  for (const DuelMatch& listed : matches) {
    if (listed.Id.empty()) continue;
    if (const auto forgotten = hub.forgotten.find(listed.Id);
        forgotten != hub.forgotten.end() && forgotten->second > readStartedAt) {
      continue;
    }
    if (const auto gone = hub.gone.find(listed.Id); gone != hub.gone.end() && gone->second >= listed.Version) continue;
    const auto kept = old.find(listed.Id);
    // A held version 5 wins over a listed 4. At 5 against 5 the held copy wins only if it was
    // stored after the read began, as it may carry changes made without a new version; otherwise
    // the listed one is taken.
    const bool keepOld = kept != old.end() && (kept->second.Version > listed.Version ||
                                               (kept->second.Version == listed.Version && storedSince(listed.Id)));
    hub.matches[listed.Id] = keepOld ? kept->second : listed.Clone();
    Core::DuelAnalytics::NoteMatch(hub.matches[listed.Id]);
  }
  for (auto& [id, match] : old) {
    // A match absent from the list stays only if it was stored after the request, such as a duel
    // just started; an older one has left the service's list and is dropped.
    if (!hub.matches.contains(id) && storedSince(id)) hub.matches[id] = std::move(match);
  }
  std::erase_if(hub.appliedAt, [&](const auto& entry) { return !hub.matches.contains(entry.first); });
}

void QueueRoute(const DuelRoute& route) {
  if (route.IsNone()) return;
  // There is one slot, and the latest route normally takes it, but a plain lobby route does not
  // push out a more specific one already waiting.
  if (route.Kind == DuelRouteKind::Lobby && HasRoute() && Hub().pendingRoute.Kind != DuelRouteKind::Lobby) return;
  SetPendingRoute(route);
  Hub().routeQueued.Raise();
}

// Puts back a route that was taken but not followed. A route queued meanwhile wins, and
// `RouteQueued` is not raised.
void RequeueRoute(const DuelRoute& route) {
  if (!HasRoute() && !route.IsNone()) SetPendingRoute(route);
}

DuelRoute PeekRoute() { return Hub().pendingRoute; }

DuelRoute TakeRoute() {
  DuelRoute route = Hub().pendingRoute;
  SetPendingRoute(DuelRoute::None());
  return route;
}

void NoteRouteFollowed() { ++Hub().routesFollowed; }

namespace Detail {

void KeepMatch(const DuelResult& result, const std::optional<DuelMatch>& match) {
  // The match is applied whatever the result's code, since a refusal can carry one too. The read
  // state is left to `Accept`; only the matches-off switch follows here, announced when it flips.
  if (match) Apply(*match);
  if (result.Code == Core::DuelCode::MatchesOff && !MatchesOff()) {
    SetMatchesOff(true);
    RaiseChanged();
  } else if (result.Succeeded() && MatchesOff()) {
    SetMatchesOff(false);
    RaiseChanged();
  }
}

}  // namespace Detail

}  // namespace Brackenhold::Duels::DuelHub
