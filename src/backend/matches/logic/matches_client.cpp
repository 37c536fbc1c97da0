/*
 * Talks to the matches service for one signed-in player and keeps what the answers teach: the
 * latest copy of a match, the last list per ruleset and pool, moves without a final answer, and
 * fee confirmations still to be delivered. A call checks its arguments, builds a path and body
 * through Protocol and awaits the answer; copies from reads pass through Observe, which decides
 * whether they replace the held one and whether listeners hear of it. Forget empties the memory
 * when the player changes and raises _generation, by which Transport drops answers meant for the
 * previous player. Held copies are shared objects that later calls update in place.
 */
#include "backend/matches/logic/matches_client.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"

namespace Brackenhold::Pelm::Matches::Logic {
namespace {

namespace Protocol = MatchesProtocol;

Task<> WaitPlainly(double seconds, CancellationToken cancellation) { return DelayRealtime(seconds, cancellation); }

bool Contains(const std::vector<std::string>& list, std::string_view id) {
  return std::ranges::find(list, id) != list.end();
}

// The result tells whether an id was really removed, so callers write the fee store only after a
// change.
bool Drop(std::vector<std::string>& list, std::string_view id) { return std::erase(list, std::string(id)) > 0; }

template <MatchesResultType T>
T NotModified(const MatchesHttpResponse& response) {
  // A 304 answer has no body to parse, so the result is made up here. Detail code 0 reads as Ok,
  // and NotModified tells it apart from a full answer.
  T result;
  result.detail = MatchesDetail{.code = 0, .message = "not_modified"};
  result.HttpStatus = 304;
  result.NotModified = true;
  result.RetryAfterSeconds = Protocol::RetryAfter(response.RetryAfter);
  return result;
}

std::string Trimmed(const std::optional<std::string>& text) { return text ? Text::Trim(*text) : std::string(); }

/// Codes by which the server refused the call before reading the move.
bool BeforeTheMoveIsRead(const MatchesResult& result) {
  // Without a detail there is no code to judge by, so FinishMove falls back on IsResendable.
  if (!result.detail) return false;
  const MatchCode code = result.Code();
  return code == MatchCode::QuotaExceeded || code == MatchCode::Throttled || code == MatchCode::MatchesOff ||
         code == MatchCode::MatchesBanned;
}

/// Whether two copies tell of the same presence, seat by seat where both list the seat.
bool SamePresence(const Match& old, const Match& now) {
  if (old.OpponentPresence() != now.OpponentPresence()) return false;
  return std::ranges::all_of(now.seats, [&old](const MatchSeat& seat) {
    // A seat the old copy doesn't list counts as unchanged, so a newly listed seat alone doesn't
    // make the presence differ.
    const MatchSeat* before = old.SeatAt(seat.index);
    return !before || before->Presence() == seat.Presence();
  });
}

/// The other seat with a player whose presence is the liveliest; ties keep the earlier seat.
std::optional<std::string> MostActiveOther(const Match& match) {
  const MatchSeat* choice = nullptr;
  for (const MatchSeat* seat : match.Others()) {
    if (!seat->player) continue;
    const int rank = MatchesNames::PresenceRank(seat->Presence());
    // The first seat with a player is taken whatever its rank; a later one must be strictly
    // livelier. With Online (2), an unlisted text (0) and Playing (4), the choice goes from the
    // first seat to the third.
    if (!choice || (rank >= 1 && rank > MatchesNames::PresenceRank(choice->Presence()))) choice = seat;
  }
  if (!choice) return std::nullopt;
  // An unlisted presence has no wire name, so the server's raw text is passed on instead of being
  // lost.
  return MatchesNames::PresenceName(choice->Presence()).value_or(choice->presence);
}

}  // namespace

MatchesClient::MatchesClient(std::shared_ptr<IMatchesTransport> transport, MatchesDelay delay, std::string gameBuild)
    : _transport(std::move(transport)), _delay(std::move(delay)), _gameBuild(std::move(gameBuild)) {
  if (!_transport) throw ArgumentError("transport is required", "transport");
  // A caller may leave the delay out; waits then run in real time.
  if (!_delay) _delay = &WaitPlainly;
}

void MatchesClient::SetFeeStore(std::shared_ptr<IMatchesFeeStore> store) {
  // LoadFees clears both lists before it reads, so the new store's content replaces what was
  // remembered under the old one. A null store leaves them empty.
  _feeStore = std::move(store);
  LoadFees();
}

// The request path.

Task<MatchesHttpResponse> MatchesClient::Transport(MatchesHttpRequest request, CancellationToken cancellation) {
  cancellation.ThrowIfCanceled();
  request.Headers[std::string(Protocol::SdkVersionHeader)] = std::string(Protocol::SdkVersion);
  if (!_gameBuild.empty()) request.Headers[std::string(Protocol::GameBuildHeader)] = _gameBuild;
  // The generation and the name are both taken before the await: the first to notice a Forget that
  // happens meanwhile, the second because the request is moved into SendAsync.
  const int generation = _generation;
  const std::string name = request.ToString();
  MatchesHttpResponse response = co_await _transport->SendAsync(std::move(request), cancellation);
  ThrowIfAnotherPlayer(generation, name, response.Status);
  co_return response;
}

void MatchesClient::ThrowIfAnotherPlayer(int generation, std::string_view name, std::int64_t status) const {
  // Forget raises _generation. A call sent at 3 whose answer arrives at 4 belongs to the previous
  // player, and throwing here keeps that answer from being stored among the new player's matches.
  if (_generation == generation) return;
  throw MatchesRequestException(fmt::format("{}: another player signed in; the answer is dropped", name),
                                MatchesFailure::AccountChanged, status);
}

void MatchesClient::Stamp(const std::shared_ptr<Match>& match) {
  if (!match || match->id.empty()) return;
  // Numbers the answers to writes in order of arrival. GetAsync notes the counter before it sends
  // and compares it with this stamp, which shows whether a write was answered while the read was
  // on its way.
  _writtenAt[match->id] = ++_writeAnswers;
}

void MatchesClient::RaiseCallSucceeded() { RaiseGuarded(CallSucceeded, HandlerError); }

void MatchesClient::RaiseChanged(const std::shared_ptr<Match>& match) {
  RaiseGuarded(MatchChanged, HandlerError, match);
}

// Reads.

Task<MatchListResult> MatchesClient::ListAsync(std::string ruleset, std::string etag, std::string pool,
                                               CancellationToken cancellation) {
  // The line break keeps pairs apart that would otherwise join to the same text, such as "ab" with
  // "c" and "a" with "bc".
  const std::string key = ruleset + "\n" + pool;
  const auto heldEntry = _lists.find(key);
  // The etag is offered only while the list it belongs to is still held. A 304 answer brings no
  // matches, so without that list there would be nothing to return.
  const bool holds = !etag.empty() && heldEntry != _lists.end() && heldEntry->second.etag == etag;
  MatchesHttpRequest request{.Method = std::string(Protocol::Get), .Path = Protocol::ListPath(ruleset, pool)};
  if (holds) request.IfNoneMatch = etag;
  const int generation = _generation;
  const MatchesHttpResponse response = co_await Transport(std::move(request), cancellation);
  // Looked up again after the await, since another call may have changed _lists meanwhile and the
  // earlier iterator can't be relied on.
  const auto held = holds ? _lists.find(key) : _lists.end();
  if (response.Status == 304 && held != _lists.end()) {
    RaiseCallSucceeded();
    MatchListResult result = NotModified<MatchListResult>(response);
    result.etag = held->second.etag;
    result.your_turn_count = held->second.your_turn_count;
    for (const std::shared_ptr<Match>& match : held->second.matches) {
      // The held list may be older than single matches read since, so the newest copy takes its
      // entry's place. The order stays that of the list.
      const std::shared_ptr<Match> stored = Latest(match->id);
      result.matches.push_back(stored ? stored : match);
    }
    co_return result;
  }
  // A list of many matches takes a good part of a frame to read, which the frame that takes it may not have.
  std::optional<MatchListResult> read =
      co_await RunOnWorker([status = response.Status, body = response.Body, retryAfter = response.RetryAfter] {
        return Protocol::Parse<MatchListResult>(status, body, retryAfter);
      });
  // Transport's own check came before the parsing. The player can also change while the worker
  // runs, and without this second check the old player's list would be stored after Forget had
  // emptied the memory.
  ThrowIfAnotherPlayer(generation, "Listing matches", response.Status);
  MatchListResult result = Take(std::move(read), response, "Listing matches", std::nullopt);
  if (result.SkippedMatches > 0 && Warning) {
    Warning(fmt::format("Listing matches: skipped {} match(es) this SDK could not read", result.SkippedMatches));
  }
  // An etag in the body wins; the header's value is used only when the body has none.
  if (result.etag.empty()) result.etag = response.ETag.value_or("");
  if (result.Succeeded()) {
    // Only a successful list is kept, so a refusal doesn't replace the one a later 304 would need.
    // The matches are observed as not current, which means a copy already held at the same version
    // stays.
    _lists.insert_or_assign(key, result);
    for (const std::shared_ptr<Match>& match : result.matches) Observe(match, false);
  }
  co_return result;
}

Task<MatchSummaryResult> MatchesClient::SummaryAsync(std::string ruleset, std::string language, std::string pool,
                                                     CancellationToken cancellation) {
  MatchesHttpRequest request{.Method = std::string(Protocol::Get),
                             .Path = Protocol::SummaryPathFor(ruleset, language, pool)};
  const MatchesHttpResponse response = co_await Transport(std::move(request), cancellation);
  co_return Read<MatchSummaryResult>(response, "Reading the matches summary", std::nullopt);
}

Task<MatchResult> MatchesClient::GetAsync(std::string matchId, std::optional<int> knownVersion, MatchPresence presence,
                                          CancellationToken cancellation) {
  Require(matchId, "matchId");
  MatchesHttpRequest request{.Method = std::string(Protocol::Get),
                             .Path = Protocol::GetPath(matchId, knownVersion, presence)};
  // Must be read before sending, because the check further down asks which writes were answered
  // after this moment.
  const std::int64_t sentAt = _writeAnswers;
  const MatchesHttpResponse response = co_await Transport(std::move(request), cancellation);
  if (response.Status == 304) {
    MatchResult result = NotModified<MatchResult>(response);
    // A 304 can still bring news: presence comes in headers. It is put into the result and also
    // into the held copy through ObservePresence, which may raise MatchChanged before this call
    // returns.
    const std::string opponent = Trimmed(response.OpponentPresence);
    for (const auto& [seat, text] : Protocol::ParseSeatPresence(response.SeatPresence)) {
      result.SeatPresence[seat] = MatchesNames::Presence(text);
    }
    if (!opponent.empty()) result.OpponentPresence = MatchesNames::Presence(opponent);
    ObservePresence(matchId, response.OpponentPresence, response.SeatPresence);
    RaiseCallSucceeded();
    const std::shared_ptr<Match> stored = Latest(matchId);
    // With seat presences but no opponent header, the opponent's presence is taken from the held
    // copy, where ObservePresence has just worked it out from the seats.
    if (!result.OpponentPresence && !result.SeatPresence.empty() && stored) {
      result.OpponentPresence = stored->OpponentPresence();
    }
    co_return result;
  }
  // A write for this match answered while the read was on its way already holds the same version.
  std::optional<int> keepVersion;
  const std::shared_ptr<Match> stored = Latest(matchId);
  // For example, the read leaves with the counter at 4 and a move's answer is then stamped 5. As 5
  // > 4, the copy held now is at least as recent as the read, and its version is passed on to be
  // kept.
  if (const auto written = _writtenAt.find(matchId);
      stored && written != _writtenAt.end() && written->second > sentAt) {
    keepVersion = stored->version;
  }
  MatchResult result = Read<MatchResult>(response, "Reading a match", keepVersion);
  // At equal versions the caller gets the held object rather than a twin of it, so later updates
  // in place reach the caller as well.
  if (keepVersion && result.match && result.match->version == *keepVersion) result.match = stored;
  co_return result;
}

// Starting matches.

Task<MatchResult> MatchesClient::CreateWithFriendAsync(std::string friendId, std::string ruleset,
                                                       std::optional<std::string> language, std::optional<int> seats,
                                                       std::string pool, std::string rulesVersion,
                                                       CancellationToken cancellation) {
  // The checks come before Write, so bad arguments end in an InvalidRequest failure and no request
  // is sent. The other creating calls follow the same order.
  Require(friendId, "friend");
  CheckSeatsAndPool(seats, pool);
  CheckRulesVersion(rulesVersion);
  const Protocol::CreationFields fields{ruleset, language, seats, pool, rulesVersion};
  co_return co_await Write<MatchResult>(Protocol::Post, std::string(Protocol::BasePath),
                                        Protocol::CreateWithFriendBody(Text::Trim(friendId), fields),
                                        "Creating a match", cancellation);
}

Task<MatchResult> MatchesClient::CreateWithFriendsAsync(std::vector<std::string> friends, std::string ruleset,
                                                        std::optional<std::string> language, std::optional<int> seats,
                                                        std::string pool, std::string rulesVersion,
                                                        CancellationToken cancellation) {
  // Each id is checked and trimmed in place, so one blank entry refuses the whole call instead of
  // being skipped.
  for (std::string& friendId : friends) {
    Require(friendId, "friends");
    friendId = Text::Trim(friendId);
  }
  if (friends.empty()) throw Invalid("friends cannot be null or empty");
  const int count = static_cast<int>(friends.size());
  // Seats include the caller: three friends and no seat count give 4. This is filled in before
  // CheckSeatsAndPool, so too long a list of friends is refused by the seat limit.
  if (!seats) seats = std::max(2, count + 1);
  CheckSeatsAndPool(seats, pool);
  CheckRulesVersion(rulesVersion);
  // One seat is the caller's own, so 4 seats take up to 3 friends. Fewer friends than free seats
  // are allowed.
  if (*seats - 1 < count) throw Invalid(fmt::format("{} friends do not fit in {} seats", count, *seats));
  const Protocol::CreationFields fields{ruleset, language, seats, pool, rulesVersion};
  co_return co_await Write<MatchResult>(Protocol::Post, std::string(Protocol::BasePath),
                                        Protocol::CreateWithFriendsBody(friends, fields), "Creating a match",
                                        cancellation);
}

Task<MatchResult> MatchesClient::CreateRandomAsync(std::string ruleset, std::optional<std::string> language,
                                                   std::optional<int> seats, std::string pool, bool allowBots,
                                                   std::string rulesVersion, CancellationToken cancellation) {
  CheckSeatsAndPool(seats, pool);
  CheckRulesVersion(rulesVersion);
  const Protocol::CreationFields fields{ruleset, language, seats, pool, rulesVersion};
  co_return co_await Write<MatchResult>(Protocol::Post, std::string(Protocol::BasePath),
                                        Protocol::CreateRandomBody(fields, allowBots), "Finding a random match",
                                        cancellation);
}

Task<MatchResult> MatchesClient::CreateRoomAsync(std::string ruleset, std::optional<std::string> language, int seats,
                                                 std::string pool, std::string rulesVersion,
                                                 CancellationToken cancellation) {
  CheckSeatsAndPool(seats, pool);
  CheckRulesVersion(rulesVersion);
  // A room is created with the same body as a match with friends, but with an empty list. That is
  // why CreateWithFriendsAsync refuses an empty list while this call, which demands a seat count,
  // sends one.
  const Protocol::CreationFields fields{ruleset, language, seats, pool, rulesVersion};
  co_return co_await Write<MatchResult>(Protocol::Post, std::string(Protocol::BasePath),
                                        Protocol::CreateWithFriendsBody({}, fields), "Creating a room", cancellation);
}

Task<MatchResult> MatchesClient::CreateRematchAsync(std::string finishedMatchId, std::string rulesVersion,
                                                    CancellationToken cancellation) {
  Require(finishedMatchId, "finishedMatchId");
  CheckRulesVersion(rulesVersion);
  co_return co_await Write<MatchResult>(Protocol::Post, std::string(Protocol::BasePath),
                                        Protocol::RematchBody(Text::Trim(finishedMatchId), rulesVersion),
                                        "Creating a rematch", cancellation);
}

Task<MatchInviteResult> MatchesClient::CreateInviteAsync(std::optional<std::string> matchId,
                                                         CancellationToken cancellation) {
  // An absent id is allowed and reaches the body as empty text. An id that is given but blank is
  // refused, as it would otherwise pass for an absent one.
  if (matchId) Require(*matchId, "matchId");
  co_return co_await Write<MatchInviteResult>(Protocol::Post, std::string(Protocol::InvitesPath),
                                              Protocol::InviteBody(Trimmed(matchId)), "Creating an invite",
                                              cancellation);
}

Task<MatchResult> MatchesClient::AcceptInviteAsync(std::string inviterPublicId, std::string token, std::string ruleset,
                                                   std::optional<std::string> language,
                                                   std::optional<std::string> matchId, std::string rulesVersion,
                                                   CancellationToken cancellation) {
  Require(inviterPublicId, "inviterPublicId");
  Require(token, "token");
  CheckRulesVersion(rulesVersion);
  co_return co_await Write<MatchResult>(Protocol::Post, std::string(Protocol::AcceptInvitePath),
                                        Protocol::AcceptInviteBody(Text::Trim(inviterPublicId), ruleset, language,
                                                                   Trimmed(matchId), Text::Trim(token), rulesVersion),
                                        "Accepting an invite", cancellation);
}

Task<JoinCodeResult> MatchesClient::CreateJoinCodeAsync(std::string ruleset, std::optional<std::string> language,
                                                        std::optional<int> seats, std::string pool,
                                                        std::optional<int> maxJoins, std::string rulesVersion,
                                                        CancellationToken cancellation) {
  CheckSeatsAndPool(seats, pool);
  CheckMaxJoins(maxJoins);
  CheckRulesVersion(rulesVersion);
  // This call fills the creation fields and leaves the match id empty; CreateRoomJoinCodeAsync
  // does the reverse, with an existing match and no creation fields.
  const Protocol::CreationFields fields{ruleset, language, seats, pool, rulesVersion};
  co_return co_await Write<JoinCodeResult>(Protocol::Post, std::string(Protocol::CodesPath),
                                           Protocol::JoinCodeBody(fields, {}, maxJoins), "Creating a join code",
                                           cancellation);
}

Task<JoinCodeResult> MatchesClient::CreateRoomJoinCodeAsync(std::string matchId, std::optional<int> maxJoins,
                                                            CancellationToken cancellation) {
  Require(matchId, "matchId");
  CheckMaxJoins(maxJoins);
  co_return co_await Write<JoinCodeResult>(Protocol::Post, std::string(Protocol::CodesPath),
                                           Protocol::JoinCodeBody({}, Text::Trim(matchId), maxJoins),
                                           "Creating a join code", cancellation);
}

Task<JoinCodePreviewResult> MatchesClient::PreviewJoinCodeAsync(std::string code, CancellationToken cancellation) {
  // RequireCode runs first, so a text that is no code never becomes part of a path, and the path
  // holds the normalized form.
  const std::string path = Protocol::CodePath(RequireCode(code));
  co_return co_await Write<JoinCodePreviewResult>(Protocol::Get, path, std::nullopt, "Looking up a join code",
                                                  cancellation);
}

Task<MatchResult> MatchesClient::JoinByCodeAsync(std::string code, CancellationToken cancellation) {
  const std::string path = Protocol::CodeJoinPath(RequireCode(code));
  co_return co_await Write<MatchResult>(Protocol::Post, path, std::string(Protocol::EmptyBody), "Joining by a code",
                                        cancellation);
}

Task<MatchesResult> MatchesClient::RevokeJoinCodeAsync(std::string code, CancellationToken cancellation) {
  // The path is the one PreviewJoinCodeAsync reads; only the method, Delete instead of Get, makes
  // this a revocation.
  const std::string path = Protocol::CodePath(RequireCode(code));
  co_return co_await Write<MatchesResult>(Protocol::Delete, path, std::nullopt, "Revoking a join code", cancellation);
}

// Acting on a match.

Task<MatchesResult> MatchesClient::SeenAsync(std::string matchId, int version, CancellationToken cancellation) {
  Require(matchId, "matchId");
  const std::string path = Protocol::ActionPath(matchId, "seen");
  // Both flags are taken before the await and handed to ApplySeen, so only confirmations that
  // travelled with this request are dropped. A fee paid while the call is on its way stays
  // remembered for a later one.
  const bool paidSent = Contains(_feesPaid, matchId);
  const bool settledSent = Contains(_feesSettled, matchId);
  MatchesResult result = co_await Write<MatchesResult>(
      Protocol::Post, path, Protocol::WithFee(Protocol::SeenBody(version), paidSent, settledSent),
      "Marking a match seen", cancellation);
  if (result.Succeeded()) ApplySeen(matchId, version, paidSent, settledSent);
  co_return result;
}

Task<MatchNudgeResult> MatchesClient::NudgeAsync(std::string matchId, CancellationToken cancellation) {
  Require(matchId, "matchId");
  const std::string path = Protocol::ActionPath(matchId, "nudge");
  co_return co_await Write<MatchNudgeResult>(Protocol::Post, path, std::string(Protocol::EmptyBody), "Nudging",
                                             cancellation);
}

Task<MatchResult> MatchesClient::ResignAsync(std::string matchId, CancellationToken cancellation) {
  Require(matchId, "matchId");
  const std::string path = Protocol::ActionPath(matchId, "resign");
  co_return co_await Write<MatchResult>(Protocol::Post, path, std::string(Protocol::EmptyBody), "Resigning a match",
                                        cancellation);
}

Task<MatchResult> MatchesClient::DeclineAsync(std::string matchId, CancellationToken cancellation) {
  Require(matchId, "matchId");
  const std::string path = Protocol::ActionPath(matchId, "decline");
  co_return co_await Write<MatchResult>(Protocol::Post, path, std::string(Protocol::EmptyBody), "Declining a match",
                                        cancellation);
}

Task<MatchesResult> MatchesClient::ReportAsync(std::string matchId, MatchReportReason reason,
                                               std::optional<std::string> note, std::string player,
                                               CancellationToken cancellation) {
  // Goes through the text overload, so its checks apply here too. A reason other than Name or
  // Behaviour is sent as "other".
  return ReportAsync(std::move(matchId), MatchesNames::ReportReasonName(reason), std::move(note), std::move(player),
                     cancellation);
}

Task<MatchesResult> MatchesClient::ReportAsync(std::string matchId, std::string reason, std::optional<std::string> note,
                                               std::string player, CancellationToken cancellation) {
  Require(matchId, "matchId");
  Require(reason, "reason");
  const std::string path = Protocol::ActionPath(matchId, "report");
  co_return co_await Write<MatchesResult>(Protocol::Post, path,
                                          Protocol::ReportBody(Text::Trim(reason), note, Text::Trim(player)),
                                          "Reporting a match", cancellation);
}

Task<MatchResult> MatchesClient::DeleteAsync(std::string matchId, CancellationToken cancellation) {
  Require(matchId, "matchId");
  const std::string path = Protocol::MatchPath(matchId);
  co_return co_await Write<MatchResult>(Protocol::Delete, path, std::nullopt, "Deleting a match", cancellation);
}

// Moves, turns and pushes.

MatchesClient::MoveStart MatchesClient::StartMove(const std::string& matchId, int expectedVersion,
                                                  const std::string& type, const std::optional<Json>& fields,
                                                  const std::optional<std::string>& clientMoveId,
                                                  const std::optional<Json>& sameMove) {
  // A caller that brings its own id also takes care of repeating it: the start has no key, nothing
  // goes into _pending, and FinishMove has nothing to remove.
  if (clientMoveId) {
    if (!IsValidClientId(*clientMoveId)) {
      throw Invalid(fmt::format("clientMoveId must be 1 to {} characters", MaxClientIdLength));
    }
    auto pending = std::make_shared<PendingMove>(
        PendingMove{.Id = *clientMoveId, .Body = Protocol::MoveBody(expectedVersion, type, fields, *clientMoveId)});
    return {.pending = std::move(pending)};
  }
  // sameMove, when given, replaces the fields in the key. Two attempts whose fields differ in some
  // detail can then still be recognised as the same move.
  MoveStart start{.key = MoveKey(matchId, type, sameMove ? sameMove : fields)};
  const std::shared_ptr<Match> stored = Latest(matchId);
  // The round is part of a pending move's identity. The same move played in round 2 must not pick
  // up the id left over from round 1. Without a held copy the round counts as 0.
  const int epoch = stored ? stored->round : 0;
  if (const auto held = _pending.find(start.key); held != _pending.end() && held->second->Epoch == epoch) {
    // The earlier body is sent again as it was, with its id and the version expected at that time,
    // even if this call names another version. A fresh id would make the repeat look like a second
    // move.
    start.pending = held->second;
    start.replayed = true;
    return start;
  }
  const std::string id = NewClientId();
  start.pending = std::make_shared<PendingMove>(
      PendingMove{.Id = id, .Body = Protocol::MoveBody(expectedVersion, type, fields, id), .Epoch = epoch});
  // Overwrites an entry left from another round, which has the same key but can no longer be
  // replayed.
  _pending.insert_or_assign(start.key, start.pending);
  return start;
}

void MatchesClient::FinishMove(const MoveStart& start, const MatchesResult& result) {
  // Decides whether the id can be forgotten. A refusal such as Throttled says nothing of earlier
  // attempts, so it settles the move only if none of them may have landed. Other results settle it
  // when they are not resendable. Otherwise the entry stays and the next StartMove with the same
  // key and round reuses the id.
  const bool answered = BeforeTheMoveIsRead(result) ? !start.pending->MayHaveLanded : !result.IsResendable();
  if (!answered || start.key.empty()) return;
  // The pointers are compared because a later StartMove may have put another move under this key,
  // and that one must stay.
  if (const auto held = _pending.find(start.key); held != _pending.end() && held->second == start.pending) {
    _pending.erase(held);
  }
}

std::shared_ptr<ResendOptions> MatchesClient::InCallOptions() const {
  auto options = std::make_shared<ResendOptions>(ResendOptions::InCall());
  // Inside an outer resend loop a single attempt is made, or the retries would multiply: three
  // outer attempts with three inner ones would send nine requests.
  options->MaxAttempts = MatchResend::InsideResendLoop() ? 1 : RetryAttempts;
  options->GiveUpRetryAfterSeconds = MaxResendWaitSeconds;
  return options;
}

Task<MatchResult> MatchesClient::CommitTurnAsync(std::string matchId, int expectedVersion,
                                                 std::optional<TurnCommit> commit, CancellationToken cancellation) {
  Require(matchId, "matchId");
  if (!commit) throw Invalid("commit cannot be null or empty");
  // The id is fixed before the body is built, so SendAction receives a finished body. A generated
  // id is not remembered here; a caller that wants to repeat a turn under the same id must set
  // ClientTurnId itself.
  const std::string turnId = commit->ClientTurnId.empty() ? NewClientId() : commit->ClientTurnId;
  if (!IsValidClientId(turnId))
    throw Invalid(fmt::format("ClientTurnId must be 1 to {} characters", MaxClientIdLength));
  std::pair<MatchResult, int> sent =
      co_await SendAction<MatchResult>(matchId, "turn", Protocol::TurnBody(expectedVersion, *commit, turnId),
                                       "Committing a turn", nullptr, cancellation);
  co_return std::move(sent.first);
}

Task<bool> MatchesClient::HandlePushAsync(std::optional<MatchPushHint> hint) {
  if (!hint || hint->MatchId.empty()) co_return false;
  // Raised before the version is looked at, so listeners hear of hints that lead to no read as
  // well.
  RaiseGuarded(PushReceived, HandlerError, *hint);
  const std::shared_ptr<Match> known = Latest(hint->MatchId);
  // A hint that is no newer than the held copy saves the read: version 7 against a held 7 ends
  // here. A hint without a version can't be judged and leads to a read.
  if (known && hint->Version && *hint->Version <= known->version) co_return false;
  const std::optional<int> knownVersion = known ? std::optional(known->version) : std::nullopt;
  try {
    const MatchResult result = co_await GetAsync(hint->MatchId, knownVersion, MatchPresence::Unknown);
    // A not-modified answer carries no match, so it ends as false: nothing newer was found.
    if (!result.match) co_return false;
    co_return !known || result.match->version > known->version;
  } catch (const MatchesRequestException& failure) {
    // A push has no caller waiting for an error, so request failures go to the handler and the
    // answer is false. A change of player is expected and passes in silence.
    if (failure.Failure != MatchesFailure::AccountChanged && HandlerError) HandlerError(std::current_exception());
  }
  co_return false;
}

// Copies and memory.

std::shared_ptr<Match> MatchesClient::Latest(std::string_view matchId) const {
  // Gives the held object itself, not a copy of it. ObservePresence and ApplySeen write into that
  // object, so whoever keeps it sees their changes. Null means no copy is held.
  const auto found = _latest.find(std::string(matchId));
  return found == _latest.end() ? nullptr : found->second;
}

bool MatchesClient::SeenOnlyInLobby(std::string_view matchId) const { return _fromLobby.contains(matchId); }

bool MatchesClient::Observe(std::shared_ptr<Match> match, bool current) {
  if (!match || match->id.empty()) return false;
  const std::shared_ptr<Match> old = Latest(match->id);
  // Older copies are refused, and equal ones count only when current. With version 8 held, a
  // list's 8 is dropped while a direct read's 8 replaces it, and 7 is dropped from either.
  if (old && (match->version < old->version || (match->version == old->version && !current))) return false;
  // An answer may leave the pair record out. The old one is carried over only while round and
  // status are the same, since a new round or an ended match can make it out of date.
  if (old && !match->pair_record && match->round == old->round && match->status == old->status) {
    match->pair_record = old->pair_record;
  }
  _latest[match->id] = match;
  // Comes before the event, so a listener that asks about a pending fee already finds it under the
  // right match.
  FollowCarriedFee(*match);
  if (current) {
    _fromLobby.erase(match->id);
  } else if (!old) {
    // The mark is set only for a match not held before and removed by the first current copy.
    // MatchPoller reads it through SeenOnlyInLobby to decide whether it may offer the known
    // version.
    _fromLobby.insert(match->id);
  }
  // The new copy is already stored at this point; false only means that neither version nor
  // presence changed, so listeners aren't told.
  if (old && old->version == match->version && SamePresence(*old, *match)) return false;
  RaiseChanged(match);
  return true;
}

bool MatchesClient::ObservePresence(std::string_view matchId, std::optional<std::string> opponentPresence,
                                    std::optional<std::string> seatPresence) {
  const std::shared_ptr<Match> match = Latest(matchId);
  if (!match) return false;
  const std::map<int, std::string> seats = Protocol::ParseSeatPresence(seatPresence);
  bool seatChanged = false;
  for (const auto& [index, text] : seats) {
    // Seats the held copy doesn't list are skipped. The rest are compared as enumeration values,
    // so a difference in letter case alone is no change, though the new text is stored.
    MatchSeat* seat = match->SeatAt(index);
    if (!seat) continue;
    seatChanged |= MatchesNames::Presence(text) != seat->Presence();
    seat->presence = text;
  }
  std::optional<std::string> opponent;
  if (Text::IsBlank(opponentPresence.value_or(""))) {
    // Must follow the loop above, because it ranks the presences just written. Without seats or an
    // opponent text the opponent's presence stays as it is.
    if (!seats.empty()) opponent = MostActiveOther(*match);
  } else {
    opponent = Text::ToLower(Text::Trim(*opponentPresence));
  }
  if (opponent) {
    const bool same = MatchesNames::Presence(*opponent) == match->OpponentPresence();
    // Written even when the meaning is the same; only the event and the true result depend on a
    // real change.
    match->opponent_presence = *opponent;
    if (same && !seatChanged) return false;
  } else if (!seatChanged) {
    return false;
  }
  RaiseChanged(match);
  return true;
}

void MatchesClient::Forget() {
  // Raised first, so calls still on their way fail their generation check instead of filling the
  // emptied memory. The fee lists are read anew from the store, and Forgotten comes last, when
  // listeners find the old copies gone. MatchPoller stops itself on that event.
  ++_generation;
  _latest.clear();
  _fromLobby.clear();
  _writtenAt.clear();
  _lists.clear();
  _pending.clear();
  LoadFees();
  RaiseGuarded(Forgotten, HandlerError);
}

std::optional<std::string> MatchesClient::PendingMoveId(std::string_view matchId, std::string_view type,
                                                        const std::optional<Json>& fields) const {
  if (matchId.empty() || type.empty()) return std::nullopt;
  // Finds a move only under the key StartMove used: if that call was given sameMove, the same
  // value has to be passed here as the fields.
  const auto held = _pending.find(MoveKey(matchId, Text::Trim(type), fields));
  if (held == _pending.end()) return std::nullopt;
  const std::shared_ptr<Match> stored = Latest(matchId);
  // The same round test as in StartMove, so an id is reported only if a repeat would really reuse
  // it.
  if (held->second->Epoch != (stored ? stored->round : 0)) return std::nullopt;
  return held->second->Id;
}

bool MatchesClient::IsValidClientId(std::string_view clientId) {
  // Length is counted in code points, not bytes: an "é" written as one code point counts 1, though
  // it takes two bytes in UTF-8.
  return !clientId.empty() && Text::ToUtf32(clientId).size() <= static_cast<size_t>(MaxClientIdLength);
}

std::string MatchesClient::NewClientId() { return Random::Uuid(); }

double MatchesClient::RetryBackoff(int retry) { return ResendOptions::InCall().Backoff(retry); }

std::string MatchesClient::MoveKey(std::string_view matchId, std::string_view type, const std::optional<Json>& fields) {
  // The fields enter the key as their dumped text, so moves are the same only when the dumps match
  // exactly. Absent fields leave the last part empty.
  return fmt::format("move\n{}\n{}\n{}", matchId, type, fields ? fields->Dump() : std::string());
}

// Fee memory.

bool MatchesClient::Remember(std::vector<std::string>& list, std::string_view matchId) {
  // A repeated id changes nothing and keeps its place. A new one goes to the end, and beyond
  // MaxFeeConfirmations the oldest is dropped, so the list can't grow without bound. True tells
  // the caller to save.
  if (matchId.empty() || Contains(list, matchId)) return false;
  list.emplace_back(matchId);
  while (std::ssize(list) > MaxFeeConfirmations) list.erase(list.begin());
  return true;
}

void MatchesClient::LoadFees() {
  // Cleared before anything can fail, so a missing store or a failed load leaves empty lists
  // rather than another player's confirmations.
  _feesPaid.clear();
  _feesSettled.clear();
  if (!_feeStore) return;
  std::optional<std::string> text;
  try {
    text = _feeStore->Load();
  } catch (...) {
    if (HandlerError) HandlerError(std::current_exception());
    return;
  }
  const Protocol::FeeLists lists = Protocol::ParseFees(text.value_or(""));
  // Goes through Remember so that stored duplicates and overlong lists are cut to the same rules.
  // Nothing is written back here.
  for (const std::string& id : lists.paid) Remember(_feesPaid, id);
  for (const std::string& id : lists.settled) Remember(_feesSettled, id);
}

void MatchesClient::SaveFees() {
  if (!_feeStore) return;
  try {
    // Writes both lists whole. If the store throws, the error is reported and the lists in memory
    // keep the change, to be written with the next save.
    _feeStore->Save(Protocol::FeesText(_feesPaid, _feesSettled));
  } catch (...) {
    if (HandlerError) HandlerError(std::current_exception());
  }
}

void MatchesClient::FeePaid(std::string_view matchId) {
  std::string id(matchId);
  // A carried fee belongs to the match this one moved to. If "m1" was carried to "m2", a payment
  // named for "m1" is remembered under "m2", where a confirmation can still be used.
  if (const std::shared_ptr<Match> stored = Latest(matchId);
      stored && stored->fee && stored->fee->Status() == MatchFeeStatus::Carried && !stored->moved_to.empty()) {
    id = stored->moved_to;
  }
  if (Remember(_feesPaid, id)) SaveFees();
}

void MatchesClient::FeeSettled(std::string_view matchId) {
  if (Remember(_feesSettled, matchId)) SaveFees();
}

bool MatchesClient::FeeConfirmationPending(std::string_view matchId) const {
  return !matchId.empty() && (Contains(_feesPaid, matchId) || Contains(_feesSettled, matchId));
}

void MatchesClient::FollowCarriedFee(const Match& match) {
  if (!match.fee) return;
  std::string from;
  std::string to;
  // The move can be learnt from either side: the old match names its successor, or the new one
  // names its origin. Whichever copy arrives first moves the confirmation.
  if (match.fee->Status() == MatchFeeStatus::Carried && !match.moved_to.empty()) {
    from = match.id;
    to = match.moved_to;
  } else if (!match.fee->carried_from.empty()) {
    from = match.fee->carried_from;
    to = match.id;
  } else {
    return;
  }
  // Observe calls this for the copies it accepts, so it often finds nothing to move. Stopping here
  // avoids a needless save and keeps a match that was never paid from being marked as paid. Only
  // the paid list is carried over.
  if (!Drop(_feesPaid, from)) return;
  Remember(_feesPaid, to);
  SaveFees();
}

std::string MatchesClient::WithFee(std::string_view matchId, const std::string& body) const {
  return Protocol::WithFee(body, Contains(_feesPaid, matchId), Contains(_feesSettled, matchId));
}

void MatchesClient::ConfirmedFee(std::string_view matchId, std::int64_t httpStatus, const Match* answered) {
  // With status 0 nothing counts as confirmed, and both lists stay for a later call.
  if (httpStatus == 0) return;
  // The answer's own fee is preferred, with the held copy as fallback. The raw pointer stays valid
  // because _latest still owns that copy and nothing below changes _latest.
  const Match* source = answered && answered->fee ? answered : Latest(matchId).get();
  const MatchFeeStatus status = source && source->fee ? source->fee->Status() : MatchFeeStatus::None;
  // A confirmation is kept while the fee's status shows it hasn't been taken in. Due keeps the
  // paid mark; Paid drops it. RefundOwed drops the paid mark but keeps the settled one. With no
  // fee known the status is None and both are dropped.
  const bool keepPaid =
      status == MatchFeeStatus::Due || status == MatchFeeStatus::Waived || status == MatchFeeStatus::Carried;
  const bool keepSettled = status == MatchFeeStatus::RefundOwed;
  bool dropped = false;
  if (!keepPaid) dropped |= Drop(_feesPaid, matchId);
  if (!keepSettled) dropped |= Drop(_feesSettled, matchId);
  if (dropped) SaveFees();
}

void MatchesClient::ApplySeen(std::string_view matchId, int version, bool paidSent, bool settledSent) {
  const std::shared_ptr<Match> stored = Latest(matchId);
  // Only what was seen is cleared: after seeing version 5, a held version 6 remains unseen.
  if (stored && stored->version <= version) stored->unseen = false;
  if (stored && stored->fee) {
    MatchFee& fee = *stored->fee;
    // The order matters, because each test reads the status the one before may have written. A
    // waived fee with both confirmations sent becomes refund_owed and then, in the last step,
    // settled. The held copy thus moves on without a new read.
    if (paidSent && fee.Status() == MatchFeeStatus::Due) fee.status = "paid";
    if (paidSent && fee.Status() == MatchFeeStatus::Waived) fee.status = "refund_owed";
    if (settledSent && fee.Status() == MatchFeeStatus::RefundOwed) fee.status = "settled";
  }
  bool dropped = false;
  if (paidSent) dropped |= Drop(_feesPaid, matchId);
  if (settledSent) dropped |= Drop(_feesSettled, matchId);
  if (dropped) SaveFees();
}

// Checks before sending.

MatchesRequestException MatchesClient::Invalid(std::string message) {
  // Builds the failure without throwing it, so the throw stands at the place of the check.
  return {message, MatchesFailure::InvalidRequest};
}

void MatchesClient::Require(std::string_view value, std::string_view name) {
  if (Text::IsBlank(value)) throw Invalid(std::string(name) + " cannot be null or empty");
}

std::string MatchesClient::RequireCode(std::string_view code) {
  // The normalized text is returned, so different spellings that JoinCodes accepts as one code
  // lead to the same path.
  std::optional<std::string> normalized = JoinCodes::Normalize(code);
  if (!normalized) throw Invalid("Not a join code");
  return *normalized;
}

void MatchesClient::CheckSeatsAndPool(std::optional<int> seats, std::string_view pool) {
  // An absent seat count passes and is left to the server. A given one must be at least 2, so 1 is
  // refused and MaxSeats itself is accepted.
  if (seats && (*seats < 2 || *seats > Protocol::MaxSeats)) {
    throw Invalid(fmt::format("seats must be 2 to {}, not {}", Protocol::MaxSeats, *seats));
  }
  if (!Protocol::IsValidPool(pool)) throw Invalid("pool must be up to 32 of a-z, 0-9, '_' and '-'");
}

void MatchesClient::CheckMaxJoins(std::optional<int> maxJoins) {
  // Both ends are allowed: 1 and 1000 pass, 0 and 1001 don't. The message repeats the numbers, so
  // a changed limit has to be changed there too.
  if (maxJoins && (*maxJoins < 1 || *maxJoins > 1000)) {
    throw Invalid(fmt::format("maxJoins must be 1 to 1000, not {}", *maxJoins));
  }
}

void MatchesClient::CheckRulesVersion(std::string_view rulesVersion) {
  if (!Protocol::IsValidRulesVersion(rulesVersion)) {
    throw Invalid(fmt::format("rulesVersion must be up to {} of A-Z, a-z, 0-9, '.', '_' and '-'",
                              Protocol::MaxRulesVersionLength));
  }
}

}  // namespace Brackenhold::Pelm::Matches::Logic
