// The engine-independent client of the matches service. Each operation is one request, sent through the given
// transport and read into a result; the client keeps the latest copy of every match it has met and says when one is
// added or changes. Moves and turns are resent within the call and remembered as pending until answered, so that a
// later call for the same move in the same round sends the very same id and body. The fee memory holds the device's
// confirmations that it took a match's entry fee ("paid") or paid back a refund ("settled"), sent as flags on the next
// seen, move or turn of that match until an answer shows them received.
//
// Main thread only: several calls may be in flight, and they meet only at their awaits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/matches/logic/guarded_events.h"
#include "backend/matches/logic/join_codes.h"
#include "backend/matches/logic/matches_protocol.h"
#include "backend/matches/logic/matches_timing.h"
#include "engine/core/event.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Matches::Logic {

/// Where the fee memory is kept. Either call may throw.
class IMatchesFeeStore {
 public:
  virtual ~IMatchesFeeStore() = default;
  virtual std::optional<std::string> Load() = 0;
  virtual void Save(const std::string& text) = 0;
};

class MatchesClient : public std::enable_shared_from_this<MatchesClient> {
 public:
  /// Attempts of one action within one call.
  static constexpr int RetryAttempts = 4;
  /// A Retry-After this long ends the resends within a call.
  static constexpr int MaxResendWaitSeconds = 10;
  static constexpr int MaxClientIdLength = 64;
  /// Most match ids kept in each fee list.
  static constexpr int MaxFeeConfirmations = 100;

  /// A move sent and not yet answered.
  struct PendingMove {
    std::string Id;
    /// Made once, when the pending move is made.
    std::string Body;
    /// The match's round then.
    int Epoch = 0;
    /// An attempt ended in a way that leaves open whether the server applied it.
    bool MayHaveLanded = false;
  };

  MatchesClient(std::shared_ptr<IMatchesTransport> transport, MatchesDelay delay, std::string gameBuild);

  /// The stored object that was added or changed.
  Event<std::shared_ptr<Match>> MatchChanged;
  Event<MatchPushHint> PushReceived;
  /// After another player signed in and everything was forgotten.
  Event<> Forgotten;
  /// The server answered a call with success, or with not-modified to a conditional read.
  Event<> CallSucceeded;
  /// What event handlers, the fee store and push handling throw.
  ErrorHandler HandlerError;
  std::function<void(const std::string&)> Warning;
  /// The jitter of the resends; unset, the shared generator.
  RandomFunc Random;

  int Generation() const { return _generation; }
  IMatchesFeeStore* FeeStore() const { return _feeStore.get(); }
  /// Loads the fee memory from the new store at once.
  void SetFeeStore(std::shared_ptr<IMatchesFeeStore> store);

  // Reads.
  Task<MatchListResult> ListAsync(std::string ruleset, std::string etag = {}, std::string pool = {},
                                  CancellationToken cancellation = {});
  Task<MatchSummaryResult> SummaryAsync(std::string ruleset = {}, std::string language = {}, std::string pool = {},
                                        CancellationToken cancellation = {});
  Task<MatchResult> GetAsync(std::string matchId, std::optional<int> knownVersion = {},
                             MatchPresence presence = MatchPresence::Unknown, CancellationToken cancellation = {});

  // Starting matches.
  Task<MatchResult> CreateWithFriendAsync(std::string friendId, std::string ruleset,
                                          std::optional<std::string> language, std::optional<int> seats = {},
                                          std::string pool = {}, std::string rulesVersion = {},
                                          CancellationToken cancellation = {});
  Task<MatchResult> CreateWithFriendsAsync(std::vector<std::string> friends, std::string ruleset,
                                           std::optional<std::string> language, std::optional<int> seats = {},
                                           std::string pool = {}, std::string rulesVersion = {},
                                           CancellationToken cancellation = {});
  Task<MatchResult> CreateRandomAsync(std::string ruleset, std::optional<std::string> language,
                                      std::optional<int> seats = {}, std::string pool = {}, bool allowBots = true,
                                      std::string rulesVersion = {}, CancellationToken cancellation = {});
  Task<MatchResult> CreateRoomAsync(std::string ruleset, std::optional<std::string> language, int seats,
                                    std::string pool = {}, std::string rulesVersion = {},
                                    CancellationToken cancellation = {});
  Task<MatchResult> CreateRematchAsync(std::string finishedMatchId, std::string rulesVersion = {},
                                       CancellationToken cancellation = {});
  Task<MatchInviteResult> CreateInviteAsync(std::optional<std::string> matchId = {},
                                            CancellationToken cancellation = {});
  Task<MatchResult> AcceptInviteAsync(std::string inviterPublicId, std::string token, std::string ruleset,
                                      std::optional<std::string> language, std::optional<std::string> matchId = {},
                                      std::string rulesVersion = {}, CancellationToken cancellation = {});
  Task<JoinCodeResult> CreateJoinCodeAsync(std::string ruleset, std::optional<std::string> language,
                                           std::optional<int> seats = {}, std::string pool = {},
                                           std::optional<int> maxJoins = {}, std::string rulesVersion = {},
                                           CancellationToken cancellation = {});
  Task<JoinCodeResult> CreateRoomJoinCodeAsync(std::string matchId, std::optional<int> maxJoins = {},
                                               CancellationToken cancellation = {});
  Task<JoinCodePreviewResult> PreviewJoinCodeAsync(std::string code, CancellationToken cancellation = {});
  Task<MatchResult> JoinByCodeAsync(std::string code, CancellationToken cancellation = {});
  Task<MatchesResult> RevokeJoinCodeAsync(std::string code, CancellationToken cancellation = {});

  // Acting on a match.
  Task<MatchesResult> SeenAsync(std::string matchId, int version, CancellationToken cancellation = {});
  Task<MatchNudgeResult> NudgeAsync(std::string matchId, CancellationToken cancellation = {});
  Task<MatchResult> ResignAsync(std::string matchId, CancellationToken cancellation = {});
  Task<MatchResult> DeclineAsync(std::string matchId, CancellationToken cancellation = {});
  Task<MatchesResult> ReportAsync(std::string matchId, MatchReportReason reason, std::optional<std::string> note,
                                  std::string player = {}, CancellationToken cancellation = {});
  Task<MatchesResult> ReportAsync(std::string matchId, std::string reason, std::optional<std::string> note,
                                  std::string player = {}, CancellationToken cancellation = {});
  Task<MatchResult> DeleteAsync(std::string matchId, CancellationToken cancellation = {});

  /// One ruleset move. Without a client move id, a move still pending from this round under the same key (the
  /// same-move fields when given, else the fields) is sent again with its first id and body.
  template <MoveResultType T = MatchMoveResult>
  Task<T> MoveAsync(std::string matchId, int expectedVersion, std::string type, std::optional<Json> fields,
                    std::optional<std::string> clientMoveId = {}, std::optional<Json> sameMove = {},
                    CancellationToken cancellation = {});
  /// For a match without a ruleset, whose clients commit whole turns.
  Task<MatchResult> CommitTurnAsync(std::string matchId, int expectedVersion, std::optional<TurnCommit> commit,
                                    CancellationToken cancellation = {});
  /// Reads the match when a push may be news; true when a newer copy arrived.
  Task<bool> HandlePushAsync(std::optional<MatchPushHint> hint);

  /// Runs a caller's send through the resend path; none takes the in-call options.
  template <MatchesResultType T>
  Task<T> SendUntilAnsweredAsync(MatchResend::SendFunc<T> send, std::shared_ptr<ResendOptions> options = nullptr,
                                 CancellationToken cancellation = {});
  /// The send refuses to go out once another player has signed in.
  template <class T>
  MatchResend::SendFunc<T> ForThisPlayer(MatchResend::SendFunc<T> send);

  // Copies and memory.
  std::shared_ptr<Match> Latest(std::string_view matchId) const;
  /// The stored copy so far came only from lists.
  bool SeenOnlyInLobby(std::string_view matchId) const;
  /// True when MatchChanged was raised. A list copy (not current) never replaces an equal version.
  bool Observe(std::shared_ptr<Match> match, bool current = true);
  /// Applies the presence headers of a not-modified read to the stored copy.
  bool ObservePresence(std::string_view matchId, std::optional<std::string> opponentPresence,
                       std::optional<std::string> seatPresence);
  /// Another player signed in: drops every copy, list and pending move, and reloads the fee memory.
  void Forget();

  void FeePaid(std::string_view matchId);
  void FeeSettled(std::string_view matchId);
  bool FeeConfirmationPending(std::string_view matchId) const;

  std::optional<std::string> PendingMoveId(std::string_view matchId, std::string_view type,
                                           const std::optional<Json>& fields) const;
  static bool IsValidClientId(std::string_view clientId);
  static std::string NewClientId();
  /// Seconds before the given resend within a call.
  static double RetryBackoff(int retry);
  static std::string MoveKey(std::string_view matchId, std::string_view type, const std::optional<Json>& fields);

 private:
  struct MoveStart {
    std::string key;
    std::shared_ptr<PendingMove> pending;
    bool replayed = false;
  };

  Task<MatchesHttpResponse> Transport(MatchesHttpRequest request, CancellationToken cancellation);

  template <MatchesResultType T>
  T Read(const MatchesHttpResponse& response, std::string_view label, std::optional<int> keepVersion);
  /// The rest of `Read`, for an answer that `MatchesProtocol::Parse` has read: none when it could not.
  template <MatchesResultType T>
  T Take(std::optional<T> result, const MatchesHttpResponse& response, std::string_view label,
         std::optional<int> keepVersion);
  /// Drops an answer that came for the player before the one signed in now.
  void ThrowIfAnotherPlayer(int generation, std::string_view name, std::int64_t status) const;

  template <MatchesResultType T>
  Task<T> Write(std::string_view method, std::string path, std::optional<std::string> body, std::string label,
                CancellationToken cancellation);

  template <MatchesResultType T>
  Task<T> AttemptAction(std::string matchId, std::string path, std::string body, std::string label,
                        std::shared_ptr<PendingMove> pending, CancellationToken cancellation);

  template <MatchesResultType T>
  Task<std::pair<T, int>> SendAction(std::string matchId, std::string action, std::string body, std::string label,
                                     std::shared_ptr<PendingMove> pending, CancellationToken cancellation);

  template <MatchesResultType T>
  Task<std::pair<T, int>> Resend(MatchResend::SendFunc<T> send, std::shared_ptr<ResendOptions> options,
                                 CancellationToken cancellation);

  MoveStart StartMove(const std::string& matchId, int expectedVersion, const std::string& type,
                      const std::optional<Json>& fields, const std::optional<std::string>& clientMoveId,
                      const std::optional<Json>& sameMove);
  void FinishMove(const MoveStart& start, const MatchesResult& result);
  std::shared_ptr<ResendOptions> InCallOptions() const;

  void Stamp(const std::shared_ptr<Match>& match);
  void RaiseCallSucceeded();
  void RaiseChanged(const std::shared_ptr<Match>& match);

  // Fee memory.
  bool Remember(std::vector<std::string>& list, std::string_view matchId);
  void LoadFees();
  void SaveFees();
  void FollowCarriedFee(const Match& match);
  std::string WithFee(std::string_view matchId, const std::string& body) const;
  void ConfirmedFee(std::string_view matchId, std::int64_t httpStatus, const Match* answered);
  void ApplySeen(std::string_view matchId, int version, bool paidSent, bool settledSent);

  static void Require(std::string_view value, std::string_view name);
  static std::string RequireCode(std::string_view code);
  static void CheckSeatsAndPool(std::optional<int> seats, std::string_view pool);
  static void CheckMaxJoins(std::optional<int> maxJoins);
  static void CheckRulesVersion(std::string_view rulesVersion);
  static MatchesRequestException Invalid(std::string message);

  std::shared_ptr<IMatchesTransport> _transport;
  MatchesDelay _delay;
  std::string _gameBuild;
  std::unordered_map<std::string, std::shared_ptr<Match>> _latest;
  std::set<std::string, std::less<>> _fromLobby;
  std::map<std::string, MatchListResult> _lists;
  std::map<std::string, std::shared_ptr<PendingMove>, std::less<>> _pending;
  std::vector<std::string> _feesPaid;
  std::vector<std::string> _feesSettled;
  std::shared_ptr<IMatchesFeeStore> _feeStore;
  int _generation = 0;
  std::int64_t _writeAnswers = 0;
  std::unordered_map<std::string, std::int64_t> _writtenAt;
};

// The generic steps.

template <MatchesResultType T>
T MatchesClient::Read(const MatchesHttpResponse& response, std::string_view label, std::optional<int> keepVersion) {
  return Take(MatchesProtocol::Parse<T>(response.Status, response.Body, response.RetryAfter), response, label,
              keepVersion);
}

template <MatchesResultType T>
T MatchesClient::Take(std::optional<T> result, const MatchesHttpResponse& response, std::string_view label,
                      std::optional<int> keepVersion) {
  if (!result) throw MatchesProtocol::Failure(&response, label);
  if constexpr (std::derived_from<T, MatchResult>) {
    if (result->match && (!keepVersion || result->match->version != *keepVersion)) Observe(result->match, true);
  }
  if (result->Succeeded()) RaiseCallSucceeded();
  return std::move(*result);
}

template <MatchesResultType T>
Task<T> MatchesClient::Write(std::string_view method, std::string path, std::optional<std::string> body,
                             std::string label, CancellationToken cancellation) {
  MatchesHttpRequest request{.Method = std::string(method), .Path = std::move(path), .Body = std::move(body)};
  const MatchesHttpResponse response = co_await Transport(std::move(request), cancellation);
  T result = Read<T>(response, label, std::nullopt);
  if constexpr (std::derived_from<T, MatchResult>) Stamp(result.match);
  co_return result;
}

template <MatchesResultType T>
Task<T> MatchesClient::AttemptAction(std::string matchId, std::string path, std::string body, std::string label,
                                     std::shared_ptr<PendingMove> pending, CancellationToken cancellation) {
  try {
    // The flags are worked out again at every attempt, from the fee lists as they are then.
    T result = co_await Write<T>(MatchesProtocol::Post, path, WithFee(matchId, body), label, cancellation);
    if (pending && result.IsResendable() && result.Code() != MatchCode::Throttled) pending->MayHaveLanded = true;
    co_return result;
  } catch (...) {
    if (pending) pending->MayHaveLanded = true;
    throw;
  }
}

template <MatchesResultType T>
Task<std::pair<T, int>> MatchesClient::SendAction(std::string matchId, std::string action, std::string body,
                                                  std::string label, std::shared_ptr<PendingMove> pending,
                                                  CancellationToken cancellation) {
  std::string path = MatchesProtocol::ActionPath(matchId, action);
  MatchResend::SendFunc<T> attempt = [this, matchId, path, body, label, pending](CancellationToken token) {
    return AttemptAction<T>(matchId, path, body, label, pending, token);
  };
  std::pair<T, int> sent = co_await Resend<T>(std::move(attempt), nullptr, cancellation);
  if (!sent.first.IsResendable()) {
    const Match* answered = nullptr;
    if constexpr (std::derived_from<T, MatchResult>) answered = sent.first.match.get();
    ConfirmedFee(matchId, sent.first.HttpStatus, answered);
  }
  co_return sent;
}

template <MatchesResultType T>
Task<std::pair<T, int>> MatchesClient::Resend(MatchResend::SendFunc<T> send, std::shared_ptr<ResendOptions> options,
                                              CancellationToken cancellation) {
  if (!options) options = InCallOptions();
  if (!options->Delay) options->Delay = _delay;
  if (!options->Random) options->Random = Random;
  return MatchResend::SendAsync<T>(
      ForThisPlayer<T>(std::move(send)), [](const T& result) { return MatchResend::Judge(result); },
      [](const std::exception_ptr& error) { return MatchResend::Judge(error, false); }, std::move(options),
      cancellation);
}

template <class T>
MatchResend::SendFunc<T> MatchesClient::ForThisPlayer(MatchResend::SendFunc<T> send) {
  // The send keeps a shared client alive, for it may outlast the call that made it.
  return [self = weak_from_this().lock(), client = this, generation = _generation,
          send = std::move(send)](CancellationToken token) {
    if (client->_generation != generation) {
      throw MatchesRequestException("Another player signed in: the previous player's request is not sent again",
                                    MatchesFailure::AccountChanged);
    }
    return send(token);
  };
}

template <MatchesResultType T>
Task<T> MatchesClient::SendUntilAnsweredAsync(MatchResend::SendFunc<T> send, std::shared_ptr<ResendOptions> options,
                                              CancellationToken cancellation) {
  std::pair<T, int> sent = co_await Resend<T>(std::move(send), std::move(options), cancellation);
  co_return std::move(sent.first);
}

template <MoveResultType T>
Task<T> MatchesClient::MoveAsync(std::string matchId, int expectedVersion, std::string type, std::optional<Json> fields,
                                 std::optional<std::string> clientMoveId, std::optional<Json> sameMove,
                                 CancellationToken cancellation) {
  Require(matchId, "matchId");
  Require(type, "type");
  type = Text::Trim(type);
  const MoveStart start = StartMove(matchId, expectedVersion, type, fields, clientMoveId, sameMove);
  std::pair<T, int> sent =
      co_await SendAction<T>(matchId, "move", start.pending->Body, "Move " + type, start.pending, cancellation);
  FinishMove(start, sent.first);
  sent.first.ClientMoveId = start.pending->Id;
  sent.first.Attempts = sent.second;
  sent.first.Replayed = start.replayed;
  co_return std::move(sent.first);
}

}  // namespace Brackenhold::Pelm::Matches::Logic
