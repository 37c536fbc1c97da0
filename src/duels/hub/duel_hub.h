// The duels' meeting point for the whole run: the duel service, the language and the clock, the lobby cache with its
// version guard, the state of the last lobby read, the one route waiting for the screens, and the hub's events. Every
// match that enters is copied first and every match that leaves is a fresh copy.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/matches/logic/lobby_refresher.h"
#include "duels/core/duel_service.h"
#include "duels/links/duel_routes.h"
#include "engine/core/event.h"

namespace Brackenhold::Duels::DuelHub {

std::shared_ptr<Core::IDuelService> Service();
/// The current duel language's code; "en" until the runtime installs the game's.
std::string Language();
void SetLanguage(std::function<std::string()> language);
/// Monotonic seconds; the engine's real time by default.
double Clock();
void SetClock(std::function<double()> clock);

/// Anything in the hub changed: matches, the read state, the service, the profile.
Event<>& Changed();
/// One match was stored; every handler gets its own copy.
Event<const Core::DuelMatch&>& MatchUpdated();
Event<>& RouteQueued();
Event<>& RewardShown();

bool HasAnswer();
bool HasLobby();
bool LastReadFailed();
bool Unavailable();
bool MatchesOff();
std::optional<int> RetryAfterSeconds();
int RoutesFollowed();
/// A service is installed and the service said nothing against it.
bool Enabled();
bool IsReadingLobby();
bool HasRoute();

std::shared_ptr<Pelm::Matches::Logic::LobbyRefresher> Refresher();
void SetRefresher(std::shared_ptr<Pelm::Matches::Logic::LobbyRefresher> refresher);

/// Installs a service in place of the old one, which it disposes of, and starts the cache afresh.
void SetService(std::shared_ptr<Core::IDuelService> service);
/// A changed account gets a fresh service from `create`; the first account needs none. Answers whether it made one.
bool SyncAccount(const std::string& account, const std::function<std::shared_ptr<Core::IDuelService>()>& create);
/// The account the hub holds is gone (the backend registered another player in its place, whose id comes later):
/// a fresh service from `create`, and the next account that `SyncAccount` hears counts as the first. Answers whether
/// there was an account to forget.
bool ForgetAccount(const std::function<std::shared_ptr<Core::IDuelService>()>& create);
void NotifyProfileChanged();
void NoteRewardShown();

std::optional<Core::DuelMatch> Get(const std::string& matchId);
bool Holds(const std::string& matchId);
std::vector<Core::DuelMatch> AllMatches();
/// The matches of the current language that belong in the lobby, in its order.
std::vector<Core::DuelMatch> Lobby();
int MatchCount();
bool HasMatches();
int YourTurnCount();

/// Takes a match from any answer or from the service's own news; a stale one is dropped.
void Apply(const Core::DuelMatch& match);
/// The parts that the service changes without raising the version.
bool ChangedAtSameVersion(const Core::DuelMatch& known, const Core::DuelMatch& match);
void Store(const Core::DuelMatch& match);
/// Every screen passes its answers that carry a match through here; answers the same result.
template <class Result>
const Result& Keep(const Result& result);
/// Polling found the match gone from the service.
void MarkGone(const std::string& matchId);
/// The player deleted the match.
void Forget(const std::string& matchId);

Task<bool> RefreshLobby();
void RefreshLobbyIfStale();
Task<bool> ReadShared();
/// The lobby read that the refresher runs.
Task<Pelm::Matches::Logic::LobbyPoll> ReadLobbyOnce(CancellationToken cancellation);
/// The read-state bookkeeping of a lobby-level answer; answers whether it succeeded.
bool Accept(const Core::DuelResult* result);
/// Replaces the cache by a list without losing what arrived while the list was on its way.
void Refill(const std::vector<Core::DuelMatch>& matches, std::int64_t readStartedAt);

void QueueRoute(const DuelRoute& route);
void RequeueRoute(const DuelRoute& route);
DuelRoute PeekRoute();
DuelRoute TakeRoute();
void NoteRouteFollowed();

namespace Detail {
void KeepMatch(const Core::DuelResult& result, const std::optional<Core::DuelMatch>& match);
}  // namespace Detail

template <class Result>
const Result& Keep(const Result& result) {
  if constexpr (requires { result.Match; }) {
    Detail::KeepMatch(result, result.Match);
  } else {
    Detail::KeepMatch(result, std::nullopt);
  }
  return result;
}

}  // namespace Brackenhold::Duels::DuelHub
