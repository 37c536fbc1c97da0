// The one door through which the game reaches the matches service. It builds the shared client on first use, over
// the engine's transport and the fee store, offers every operation as a task whose request failures come back as a
// MatchesException naming the operation, resends until answered, keeps pollers and lobby refreshers ticking, joins
// the matches push group and hands matches pushes to the client, builds and reads invite and join-code links, and
// forgets everything when another player signs in.
//
//   const Logic::MatchResult room = co_await Matches::CreateRoomAsync("word_duel", 2, "fa");
//   Matches::Watch(room.match->id, Logic::MatchPresence::Watching, this);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/matches/data/matches_exception.h"
#include "backend/matches/logic/lobby_refresher.h"
#include "backend/matches/logic/match_poller.h"
#include "backend/matches/logic/matches_client.h"
#include "backend/push/logic/push_types.h"

namespace Brackenhold::Pelm::Matches::Matches {

using Data::MatchesException;
using Data::MatchesOperation;
using namespace Logic;  // NOLINT(google-build-using-namespace): the facade speaks the client's records throughout.

inline constexpr std::string_view UsesMatchesKey = "Pelm.Matches.UsesPushGroup";
inline constexpr std::string_view PushesStoppedKey = "Pelm.Matches.PushesStopped";

bool Ready();
/// The default root of invite and join-code links.
const std::optional<std::string>& InviteLinkBase();
void SetInviteLinkBase(std::optional<std::string> base);

/// Made on first use and kept for the run.
const std::shared_ptr<MatchesClient>& Client();
void SetClient(std::shared_ptr<MatchesClient> client);

/// The shared client's events: a stored copy added or changed, and a matches push received.
Event<std::shared_ptr<Match>>& OnMatchChanged();
Event<MatchPushHint>& OnMatchPush();

std::shared_ptr<Match> Latest(std::string_view matchId);
void FeePaid(std::string_view matchId);
void FeeSettled(std::string_view matchId);

// Operations. A request failure becomes a MatchesException; every answer with its envelope is a result.
Task<MatchListResult> ListAsync(std::string ruleset, std::string etag = {}, std::string pool = {},
                                CancellationToken cancellation = {});
Task<MatchSummaryResult> SummaryAsync(std::string ruleset = {}, std::string language = {}, std::string pool = {},
                                      CancellationToken cancellation = {});
Task<MatchResult> CreateWithFriendAsync(std::string friendId, std::string ruleset, std::optional<std::string> language,
                                        std::optional<int> seats = {}, std::string pool = {},
                                        std::string rulesVersion = {}, CancellationToken cancellation = {});
Task<MatchResult> CreateWithFriendsAsync(std::vector<std::string> friends, std::string ruleset,
                                         std::optional<std::string> language, std::optional<int> seats = {},
                                         std::string pool = {}, std::string rulesVersion = {},
                                         CancellationToken cancellation = {});
Task<MatchResult> CreateRandomAsync(std::string ruleset, std::optional<std::string> language,
                                    std::optional<int> seats = {}, std::string pool = {}, bool allowBots = true,
                                    std::string rulesVersion = {}, CancellationToken cancellation = {});
Task<MatchResult> CreateRoomAsync(std::string ruleset, int seats, std::optional<std::string> language,
                                  std::string pool = {}, std::string rulesVersion = {},
                                  CancellationToken cancellation = {});
Task<MatchResult> AcceptInviteAsync(std::string inviterPublicId, std::string token, std::string ruleset,
                                    std::optional<std::string> language, std::optional<std::string> matchId = {},
                                    std::string rulesVersion = {}, CancellationToken cancellation = {});
Task<MatchResult> AcceptInviteAsync(std::optional<MatchInvite> invite, std::string ruleset,
                                    std::optional<std::string> language, std::string rulesVersion = {},
                                    CancellationToken cancellation = {});
Task<MatchResult> GetAsync(std::string matchId, std::optional<int> knownVersion = {},
                           MatchPresence presence = MatchPresence::Unknown, CancellationToken cancellation = {});
Task<MatchResult> CommitTurnAsync(std::string matchId, int expectedVersion, std::optional<TurnCommit> commit,
                                  CancellationToken cancellation = {});
Task<MatchResult> ResignAsync(std::string matchId, CancellationToken cancellation = {});
Task<MatchResult> CreateRematchAsync(std::string finishedMatchId, std::string rulesVersion = {},
                                     CancellationToken cancellation = {});
Task<MatchesResult> SeenAsync(std::string matchId, int version, CancellationToken cancellation = {});
Task<MatchNudgeResult> NudgeAsync(std::string matchId, CancellationToken cancellation = {});
Task<MatchResult> DeclineAsync(std::string matchId, CancellationToken cancellation = {});
Task<MatchesResult> ReportAsync(std::string matchId, MatchReportReason reason, std::optional<std::string> note,
                                std::string player = {}, CancellationToken cancellation = {});
Task<MatchesResult> ReportAsync(std::string matchId, std::string reason, std::optional<std::string> note,
                                std::string player = {}, CancellationToken cancellation = {});
Task<MatchResult> DeleteAsync(std::string matchId, CancellationToken cancellation = {});
/// The same as DeleteAsync.
Task<MatchResult> LeaveAsync(std::string matchId, CancellationToken cancellation = {});
/// With the signed-in player's public id.
Task<MatchInviteResult> CreateInviteLinkAsync(std::string root, std::optional<std::string> matchId = {},
                                              CancellationToken cancellation = {});
Task<MatchInviteResult> CreateInviteLinkAsync(std::string root, std::optional<std::string> matchId,
                                              std::string publicId, CancellationToken cancellation);
Task<JoinCodeResult> CreateJoinCodeAsync(std::string ruleset, std::optional<std::string> language,
                                         std::optional<int> seats = {}, std::string pool = {},
                                         std::optional<int> maxJoins = {}, std::string root = {},
                                         std::string rulesVersion = {}, CancellationToken cancellation = {});
Task<JoinCodeResult> CreateRoomJoinCodeAsync(std::string matchId, std::optional<int> maxJoins = {},
                                             std::string root = {}, CancellationToken cancellation = {});
Task<JoinCodePreviewResult> PreviewJoinCodeAsync(std::string code, CancellationToken cancellation = {});
Task<MatchResult> JoinByCodeAsync(std::string code, CancellationToken cancellation = {});
Task<MatchesResult> RevokeJoinCodeAsync(std::string code, CancellationToken cancellation = {});

/// Runs a client call, turning its request failure into a MatchesException of `operation`.
template <class T>
Task<T> Call(MatchesOperation operation, std::function<Task<T>(MatchesClient&)> call);

template <MoveResultType T = MatchMoveResult>
Task<T> MoveAsync(std::string matchId, int expectedVersion, std::string type, std::optional<Json> fields,
                  std::optional<std::string> clientMoveId = {}, std::optional<Json> sameMove = {},
                  CancellationToken cancellation = {}) {
  return Call<T>(MatchesOperation::Move, [=](MatchesClient& client) {
    return client.MoveAsync<T>(matchId, expectedVersion, type, fields, clientMoveId, sameMove, cancellation);
  });
}

// Resending and waiting.
/// Resendable failures and not-ready are sent again; a Retry-After counts only on 429 and 503.
std::optional<ResendAdvice> JudgeFailure(const std::exception_ptr& error);
/// Waits, or less when the network comes back after being away at the start.
Task<> WaitOrOnline(double seconds, CancellationToken cancellation = {});
/// Real time, on the frame step.
Task<> Delay(double seconds, CancellationToken cancellation = {});

/// Sends until the server answers, as long as the result is wanted.
template <class T>
Task<T> SendUntilAnsweredAsync(MatchResend::SendFunc<T> send, MatchResend::ResultJudge<T> judge = nullptr,
                               std::function<bool()> wanted = nullptr, std::function<void(bool)> sending = nullptr,
                               CancellationToken cancellation = {});

// Links.
[[deprecated("Use CreateInviteLinkAsync, whose links carry a token")]] std::string InviteLink(
    std::optional<std::string> publicId = {}, std::optional<std::string> matchId = {});
std::optional<std::string> ParseInviteLink(std::optional<std::string> link);
/// Only an invite with a token.
std::optional<MatchInvite> ParseInvite(std::optional<std::string> link);
std::optional<std::string> ParseJoinCodeLink(std::optional<std::string> link);
JoinCodeResult& WithLink(JoinCodeResult& result, std::string root);

// Pushes and players.
std::optional<MatchPushHint> HandlePush(const Push::Logic::PushMessage* message);
void UsePushes();
void StopPushes();
std::string GameBuild();

// Watching: each poller and refresher started here is ticked every quarter second of real time until it stops, its
// owner is destroyed, or the facade resets.
double Clock();
void StopWatching();
const std::vector<std::shared_ptr<MatchPoller>>& Pollers();
const std::vector<std::shared_ptr<LobbyRefresher>>& Refreshers();
std::shared_ptr<MatchPoller> Watch(std::string matchId, MatchPresence presence, const Object* owner = nullptr);
std::shared_ptr<MatchPoller> Watch(std::string matchId, MatchPresence presence, MatchPollFunc poll,
                                   ReadyFunc ready = nullptr, const Object* owner = nullptr);
/// Stops any older poller of the same match.
std::shared_ptr<MatchPoller> Start(std::shared_ptr<MatchPoller> poller, const Object* owner = nullptr);
std::shared_ptr<MatchPoller> Watching(std::string_view matchId);
std::shared_ptr<LobbyRefresher> WatchLobby(std::string ruleset, double intervalSeconds = 0, std::string pool = {},
                                           const Object* owner = nullptr);
std::shared_ptr<LobbyRefresher> WatchLobby(LobbyRefreshFunc refresh, double intervalSeconds = 0,
                                           ReadyFunc ready = nullptr, const Object* owner = nullptr);
std::shared_ptr<LobbyRefresher> Start(std::shared_ptr<LobbyRefresher> refresher, const Object* owner = nullptr);

// The two stages of a launch.
void ResetState();
void Boot();
/// For tests: what the backend's player-record event calls.
void OnUserFilled(bool changed);

namespace Detail {
MatchesException Wrap(const MatchesRequestException& failure, MatchesOperation operation);
void LogWarning(std::string_view text);
std::shared_ptr<ResendOptions> UntilAnsweredOptions(std::function<bool()> wanted, std::function<void(bool)> sending);
}  // namespace Detail

template <class T>
Task<T> Call(MatchesOperation operation, std::function<Task<T>(MatchesClient&)> call) {
  if (!call) throw ArgumentError("call is required", "call");
  const std::shared_ptr<MatchesClient> client = Client();
  try {
    co_return co_await call(*client);
  } catch (const MatchesRequestException& failure) {
    throw Detail::Wrap(failure, operation);
  }
}

template <class T>
Task<T> SendUntilAnsweredAsync(MatchResend::SendFunc<T> send, MatchResend::ResultJudge<T> judge,
                               std::function<bool()> wanted, std::function<void(bool)> sending,
                               CancellationToken cancellation) {
  if (!send) throw ArgumentError("send is required", "send");
  if (!judge) {
    if constexpr (std::derived_from<T, MatchesResult>) {
      judge = [](const T& result) { return MatchResend::Judge(result); };
    }
  }
  MatchResend::SendFunc<T> guarded = Client()->ForThisPlayer<T>(std::move(send));
  MatchResend::SendFunc<T> attempt = [guarded](CancellationToken token) {
    return Call<T>(MatchesOperation::Unknown, [guarded, token](MatchesClient&) { return guarded(token); });
  };
  std::pair<T, int> sent = co_await MatchResend::SendAsync<T>(
      std::move(attempt), std::move(judge), &JudgeFailure,
      Detail::UntilAnsweredOptions(std::move(wanted), std::move(sending)), cancellation);
  co_return std::move(sent.first);
}

}  // namespace Brackenhold::Pelm::Matches::Matches
