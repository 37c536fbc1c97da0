/*
 * Carries out duel calls through the matches client's facade and answers with duel results. A
 * public method hands Run a step that attaches the change listener and a coroutine that makes the
 * call; Run checks the switch, attaches, awaits, and turns a failure into a result with a code.
 * The call coroutines send the request and translate the answer through PelmDuelMapping. Moves go
 * a step further and first make sure the client holds the match. Apart from the calls, the
 * client's match changes are mapped and raised as duel changes from Attach until Dispose. The fee
 * marks and PendingMoveId bypass Run.
 */
#include "duels/service/pelm_duel_service.h"

#include "backend/data/config/multiplayer_config.h"
#include "backend/matches/logic/join_codes.h"
#include "duels/core/duel_gate.h"
#include "duels/hub/duel_hub.h"
#include "duels/links/duel_links.h"
#include "duels/runtime/duel_push_stop.h"
#include "duels/service/pelm_duel_mapping.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Brackenhold::Duels {
namespace {

using namespace Core;
namespace Facade = Pelm::Matches::Matches;
namespace Wire = Pelm::Matches::Logic;
using Pelm::Matches::Data::MatchesException;
using Pelm::Matches::Data::MatchesOperation;
using Wire::MatchesFailure;

// The same name selects the ruleset in requests and finds the word-duel block in a match's JSON,
// so the two stay in step.
const std::string kRuleset(PelmSdkNames::WordDuel);

DuelCode CodeFor(MatchesFailure failure, MatchesOperation operation) {
  // The default takes in Timeout, ServiceUnavailable and InvalidResponse, which all read as
  // Offline; NoAnswerFor is what tells them apart.
  switch (failure) {
    case MatchesFailure::NotReady: return DuelCode::NotReady;
    case MatchesFailure::InvalidRequest: return DuelCode::InvalidMove;
    case MatchesFailure::Unauthorized:
    case MatchesFailure::FeatureOff: return DuelCode::Unavailable;
    case MatchesFailure::NotFound:
      // A list or summary names no match, so a missing answer there means the service is not
      // available, not that a duel is gone.
      return operation == MatchesOperation::List || operation == MatchesOperation::Summary ? DuelCode::Unavailable
                                                                                           : DuelCode::NotFound;
    case MatchesFailure::TooManyRequests: return DuelCode::Throttled;
    case MatchesFailure::AccountChanged: return DuelCode::AccountChanged;
    default: return DuelCode::Offline;
  }
}

DuelNoAnswer NoAnswerFor(MatchesFailure failure, std::int64_t httpStatus) {
  // The kind of failure is judged before the HTTP status, so a timeout stays a timeout whatever
  // status came with it. Of the remaining failures, a status of 503 gives ServerFailed, while 0 or
  // 404 gives NoConnection.
  if (failure == MatchesFailure::Timeout) return DuelNoAnswer::Timeout;
  if (failure == MatchesFailure::ServiceUnavailable || failure == MatchesFailure::InvalidResponse) {
    return DuelNoAnswer::ServerFailed;
  }
  return httpStatus >= 500 && httpStatus <= 599 ? DuelNoAnswer::ServerFailed : DuelNoAnswer::NoConnection;
}

/// Every call but the fee marks goes through here: off while duels are off, and never a thrown failure.
template <class T>
Task<T> Run(std::function<void()> attach, std::function<Task<T>()> call) {
  // The switch is tested before attach, so a call made while duels are off neither subscribes to
  // match changes nor sends a request. Both functions are taken by value because the coroutine can
  // outlive its caller's scope and needs them in its own frame.
  if (!DuelGate::SwitchedOn()) co_return DuelResult::Fail<T>(DuelCode::MatchesOff);
  attach();
  try {
    // The await has to stay inside the try. Handing back the inner task without awaiting it would
    // let its exception surface past these handlers.
    co_return co_await call();
  } catch (const MatchesException& failure) {
    // NotReady and AccountChanged still fail the call with their own codes, but they write no
    // warning to the log.
    if (failure.Failure != MatchesFailure::NotReady && failure.Failure != MatchesFailure::AccountChanged) {
      Log::Warning("[Duels] {0} failed: {1} {2}", EnumName(failure.Operation), EnumName(failure.Failure),
                   failure.what());
    }
    // The failure result keeps the wait time and the kind of silence beside the code, so a caller
    // can tell a throttled call from a lost connection.
    T failed = DuelResult::Fail<T>(CodeFor(failure.Failure, failure.Operation));
    failed.RetryAfterSeconds = failure.RetryAfterSeconds;
    failed.NoAnswer = NoAnswerFor(failure.Failure, failure.HttpStatus);
    co_return failed;
  } catch (const std::exception& error) {
    Log::Warning("[Duels] A matches call failed: {}", error.what());
  }
  // Reached only after the general handler above, since the other paths have already returned. An
  // exception that is not the client's own has no failure kind to map, so it counts as Offline
  // with a failed server.
  T failed = DuelResult::Fail<T>(DuelCode::Offline);
  failed.NoAnswer = DuelNoAnswer::ServerFailed;
  co_return failed;
}

template <class T>
void FillBase(T& result, const Wire::MatchesResult& answer) {
  // Sets the two fields each answer shares. A refused move arrives here as an ordinary answer with
  // a code, not as an exception, so callers must look at Code even when nothing failed on the way.
  result.Code = PelmDuelMapping::Code(&answer);
  result.RetryAfterSeconds = answer.RetryAfterSeconds;
}

template <class T = DuelMatchResult>
T MatchResult(const Wire::MatchResult& answer) {
  // T is the plain match result or one of the move results that also carry a match. Match stays
  // empty when the answer brought none or one without an id.
  T result;
  FillBase(result, answer);
  result.Match = PelmDuelMapping::ToDuel(answer.match.get());
  // Decided at compile time, so the other result types need not have these two fields.
  if constexpr (std::is_same_v<T, DuelMatchResult>) {
    result.NotModified = answer.NotModified;
    // An unchanged match comes without new details to read, but the opponent may have come or gone
    // meanwhile, so the presence is passed on separately.
    if (answer.NotModified && answer.OpponentPresence) {
      result.OpponentPresence = PelmDuelMapping::Presence(*answer.OpponentPresence);
    }
  }
  return result;
}

DuelOffersResult OffersResult(const Wire::WordOffersResult& answer) {
  DuelOffersResult result = MatchResult<DuelOffersResult>(answer);
  // Offers are filled only if the answer held them. Otherwise the field keeps its default, and a
  // refused move does not look like a set of blank words.
  if (answer.Extras.Has("offers")) {
    result.Offers = {.Easy = answer.offers.easy,
                     .Medium = answer.offers.medium,
                     .Hard = answer.offers.hard,
                     .VeryHard = answer.offers.very_hard};
  }
  return result;
}

DuelJoinCodeResult JoinCodeResult(const Wire::JoinCodeResult& answer) {
  DuelJoinCodeResult result;
  FillBase(result, answer);
  result.JoinCode = answer.code;
  result.Link = answer.Link;
  result.ExpiresAt = answer.ExpiresAt();
  return result;
}

Json SetWordFields(const std::string& word, DuelTier tier) {
  // SetWordCall and PendingMoveId both build their fields here. The lookup therefore describes the
  // same move as the sending: " crane " and "crane" give equal fields in both.
  return Wire::WordDuelProtocol::SetWordFields(Text::Trim(word), PelmDuelMapping::Tier(tier));
}

/// A move is sent only for a match the client holds, for it keys pending moves by that copy's round.
Task<bool> Known(std::string matchId) {
  // An empty id is refused without a request.
  if (matchId.empty()) co_return false;
  if (Facade::Latest(matchId)) co_return true;
  // Reads the match once when the client has no copy, which costs the first move on such a match
  // an extra round trip.
  const Wire::MatchResult read = co_await Facade::GetAsync(matchId);
  // Either the answer brought the match or a copy has reached the client by now. On false the
  // callers answer NotFound and the move is not sent.
  co_return read.match != nullptr || Facade::Latest(matchId) != nullptr;
}

template <class Answer>
Task<Answer> Move(std::string matchId, int expectedVersion, std::string type, std::optional<Json> fields = {},
                  std::optional<std::string> clientMoveId = {}) {
  // Forwards the client's task without awaiting it, so a failure surfaces in the caller's co_await
  // and ends in Run. Moves without fields, such as "hint", pass none, and without an id the client
  // is left to supply one.
  return Facade::MoveAsync<Answer>(std::move(matchId), expectedVersion, std::move(type), std::move(fields),
                                   std::move(clientMoveId));
}

std::optional<std::string> NormalizedCode(const std::string& code) { return Wire::JoinCodes::Normalize(code); }

Task<DuelLobbyResult> ListCall(std::string etag) {
  // The etag goes out with the request and the answer's own comes back in the result, ready for
  // the next list call.
  const Wire::MatchListResult answer = co_await Facade::ListAsync(kRuleset, etag);
  DuelLobbyResult result;
  FillBase(result, answer);
  for (const std::shared_ptr<Wire::Match>& match : answer.matches) {
    // A match that cannot be mapped is left out, so Matches can be shorter than the client's list.
    // The turn count below is the service's number and is not recounted from what remains.
    if (std::optional<DuelMatch> duel = PelmDuelMapping::ToDuel(match.get())) result.Matches.push_back(*duel);
  }
  result.Etag = answer.etag;
  result.YourTurnCount = answer.your_turn_count;
  result.NotModified = answer.NotModified;
  co_return result;
}

Task<DuelSummaryResult> SummaryCall(std::string language) {
  // Without a language the summary counts every ruleset.
  const Wire::MatchSummaryResult answer =
      co_await (language.empty() ? Facade::SummaryAsync() : Facade::SummaryAsync(kRuleset, language));
  DuelSummaryResult result;
  FillBase(result, answer);
  result.YourTurnCount = answer.your_turn_count;
  co_return result;
}

Task<DuelMatchResult> CreateWithFriendCall(std::string friendId, std::string language) {
  co_return MatchResult(co_await Facade::CreateWithFriendAsync(friendId, kRuleset, language));
}

Task<DuelMatchResult> CreateRandomCall(std::string language) {
  co_return MatchResult(co_await Facade::CreateRandomAsync(kRuleset, language));
}

Task<DuelInviteLinkResult> CreateInviteLinkCall(std::string matchId) {
  // The base is passed with the call as well as set once in the constructor.
  const Wire::MatchInviteResult answer =
      co_await Facade::CreateInviteLinkAsync(PelmDuelService::InviteLinkBase(), matchId);
  DuelInviteLinkResult result;
  FillBase(result, answer);
  result.Link = answer.Link;
  result.ExpiresAt = answer.ExpiresAt();
  co_return result;
}

Task<DuelJoinCodeResult> CreateJoinCodeCall(std::string language) {
  co_return JoinCodeResult(co_await Facade::CreateJoinCodeAsync(kRuleset, language, std::nullopt, {}, std::nullopt,
                                                                PelmDuelService::InviteLinkBase()));
}

Task<DuelMatchResult> CreateRoomCall(std::string language) {
  co_return MatchResult(co_await Facade::CreateRoomAsync(kRuleset, 2, language));
}

Task<DuelJoinCodeResult> CreateRoomCodeCall(std::string matchId) {
  co_return JoinCodeResult(
      co_await Facade::CreateRoomJoinCodeAsync(matchId, std::nullopt, PelmDuelService::InviteLinkBase()));
}

Task<DuelJoinCodePreview> PreviewJoinCodeCall(std::string code) {
  // A code that cannot be normalized cannot name an invite, so it answers NotFound at once and
  // costs no request.
  const std::optional<std::string> normalized = NormalizedCode(code);
  if (!normalized) co_return DuelResult::Fail<DuelJoinCodePreview>(DuelCode::NotFound);
  const Wire::JoinCodePreviewResult answer = co_await Facade::PreviewJoinCodeAsync(*normalized);
  DuelJoinCodePreview result;
  FillBase(result, answer);
  // Gives the preview a language even when the answer holds no invite, as with a refused code.
  result.Language = "en";
  if (answer.invite) {
    result.JoinCode = answer.invite->code;
    // The dereference relies on Player returning none only for a null pointer, which the test
    // before it rules out.
    if (answer.invite->creator) result.Creator = *PelmDuelMapping::Player(&*answer.invite->creator);
    result.Language = answer.invite->language == "fa" ? "fa" : "en";
    result.WouldBefriend = answer.invite->WouldBefriend();
    // An invite without a match has no duel yet, so joining it starts one; an invite with a match
    // leads into that match.
    result.StartsDuel = !answer.invite->match.has_value();
  }
  co_return result;
}

Task<DuelMatchResult> JoinByCodeCall(std::string code) {
  // Keeps the same rule as the preview, so a code typed with a slip fails alike in both.
  const std::optional<std::string> normalized = NormalizedCode(code);
  if (!normalized) co_return DuelResult::Fail<DuelMatchResult>(DuelCode::NotFound);
  co_return MatchResult(co_await Facade::JoinByCodeAsync(*normalized));
}

Task<DuelMatchResult> AcceptInviteCall(std::string inviterPublicId, std::string language, std::string token,
                                       std::string matchId) {
  // An empty match id means the invite names no match, and it is sent as absent rather than as an
  // empty string. In the next call the token comes before the language, unlike in this signature;
  // all are strings, so a swap would still compile.
  const std::optional<std::string> match = matchId.empty() ? std::nullopt : std::optional(matchId);
  co_return MatchResult(co_await Facade::AcceptInviteAsync(inviterPublicId, token, kRuleset, language, match));
}

Task<DuelMatchResult> GetCall(std::string matchId, std::optional<int> knownVersion,
                              std::optional<DuelPresence> presence) {
  // With a known version the answer may say NotModified instead of carrying the match. MatchResult
  // handles both.
  co_return MatchResult(co_await Facade::GetAsync(matchId, knownVersion, PelmDuelMapping::Presence(presence)));
}

Task<DuelOffersResult> OffersCall(std::string matchId, int expectedVersion) {
  // The check comes before the move in all the move calls, and its false becomes the result type
  // of that call.
  if (!co_await Known(matchId)) co_return DuelResult::Fail<DuelOffersResult>(DuelCode::NotFound);
  co_return OffersResult(co_await Move<Wire::WordOffersResult>(matchId, expectedVersion, "offers"));
}

Task<DuelOffersResult> RefreshOffersCall(std::string matchId, int expectedVersion) {
  if (!co_await Known(matchId)) co_return DuelResult::Fail<DuelOffersResult>(DuelCode::NotFound);
  // Differs from OffersCall only in the move's name; both read the offers out of the same kind of
  // answer.
  co_return OffersResult(co_await Move<Wire::WordOffersResult>(matchId, expectedVersion, "refresh"));
}

Task<DuelMatchResult> SetWordCall(std::string matchId, int expectedVersion, std::string word, DuelTier tier) {
  if (!co_await Known(matchId)) co_return DuelResult::Fail<DuelMatchResult>(DuelCode::NotFound);
  // The expected version goes with the move, so the service can compare it with the match it
  // holds.
  co_return MatchResult(
      co_await Move<Wire::MatchMoveResult>(matchId, expectedVersion, "set_word", SetWordFields(word, tier)));
}

Task<DuelGuessResult> GuessCall(std::string matchId, int expectedVersion, std::string word, std::string clientGuessId) {
  if (!co_await Known(matchId)) co_return DuelResult::Fail<DuelGuessResult>(DuelCode::NotFound);
  // An id the client would refuse is left out, and the client draws or reuses its own.
  const std::optional<std::string> id =
      Wire::MatchesClient::IsValidClientId(clientGuessId) ? std::optional(clientGuessId) : std::nullopt;
  // The word is trimmed as in SetWordFields, so stray spaces around a guess are not sent.
  const Wire::WordGuessResult answer = co_await Move<Wire::WordGuessResult>(
      matchId, expectedVersion, "guess", Json::Object({{"word", Text::Trim(word)}}), id);
  DuelGuessResult result = MatchResult<DuelGuessResult>(answer);
  // A refused guess may come without this part. Guess then keeps its default, so Code has to be
  // read before Solved or Score.
  if (answer.Extras.Has("guess")) {
    result.Guess = {.Word = answer.guess.word,
                    .Pattern = answer.guess.pattern,
                    .Solved = answer.guess.solved,
                    .RoundOver = answer.guess.round_over,
                    .Score = answer.guess.score};
  }
  co_return result;
}

Task<DuelHintResult> HintCall(std::string matchId, int expectedVersion) {
  if (!co_await Known(matchId)) co_return DuelResult::Fail<DuelHintResult>(DuelCode::NotFound);
  const Wire::WordHintResult answer = co_await Move<Wire::WordHintResult>(matchId, expectedVersion, "hint");
  DuelHintResult result = MatchResult<DuelHintResult>(answer);
  // Filled only when the answer held a hint, so a letter at index 0 is not mistaken for a missing
  // one.
  if (answer.Extras.Has("hint")) result.Hint = {.Index = answer.hint.index, .Letter = answer.hint.letter};
  co_return result;
}

Task<DuelDartResult> DartCall(std::string matchId, int expectedVersion) {
  if (!co_await Known(matchId)) co_return DuelResult::Fail<DuelDartResult>(DuelCode::NotFound);
  const Wire::WordDartResult answer = co_await Move<Wire::WordDartResult>(matchId, expectedVersion, "dart");
  DuelDartResult result = MatchResult<DuelDartResult>(answer);
  result.Dart = answer.dart;
  co_return result;
}

Task<DuelResult> SeenCall(std::string matchId, int version) {
  // The answer carries no match to map, so only the code and the wait time are passed on.
  const Wire::MatchesResult answer = co_await Facade::SeenAsync(matchId, version);
  DuelResult result;
  FillBase(result, answer);
  co_return result;
}

Task<DuelNudgeResult> NudgeCall(std::string matchId) {
  const Wire::MatchNudgeResult answer = co_await Facade::NudgeAsync(matchId);
  DuelNudgeResult result;
  FillBase(result, answer);
  // The next allowed time is copied whatever the code says, so a refused nudge can still tell the
  // caller when to try again.
  result.NextAt = answer.NextAt();
  co_return result;
}

Task<DuelMatchResult> DeclineCall(std::string matchId) {
  co_return MatchResult(co_await Facade::DeclineAsync(matchId));
}

Task<DuelResult> ReportCall(std::string matchId, DuelReportReason reason, std::string note) {
  // The reported player is the opponent of the hub's copy, when there is one.
  const std::optional<DuelMatch> cached = matchId.empty() ? std::nullopt : DuelHub::Get(matchId);
  // The pointer comes from the cached copy, which must therefore stay a local of this coroutine
  // until the report has been sent. Without a cached match the report goes out with an empty
  // player id.
  const DuelPlayer* opponent = cached ? cached->OpponentPlayer() : nullptr;
  const Wire::MatchesResult answer =
      co_await Facade::ReportAsync(matchId, PelmDuelMapping::ReasonName(reason), note, opponent ? opponent->Uuid : "");
  DuelResult result;
  FillBase(result, answer);
  co_return result;
}

Task<DuelMatchResult> DeleteCall(std::string matchId) { co_return MatchResult(co_await Facade::DeleteAsync(matchId)); }

Task<DuelMatchResult> ResignCall(std::string matchId) { co_return MatchResult(co_await Facade::ResignAsync(matchId)); }

Task<DuelMatchResult> RematchCall(std::string finishedMatchId) {
  co_return MatchResult(co_await Facade::CreateRematchAsync(finishedMatchId));
}

}  // namespace

PelmDuelService::PelmDuelService() {
  // Set before anything else, so the client knows the base whether or not the listener is attached
  // below.
  Facade::SetInviteLinkBase(InviteLinkBase());
  // Three outcomes. Switched on with the level reached attaches now. Otherwise pushes are stopped,
  // but only once the server has answered for this build or the gate is locked. If neither holds,
  // pushes are left alone, because the switch may still turn on when the answer arrives; a later
  // call then attaches through Run.
  if (DuelGate::SwitchedOn() && DuelGate::LevelUnlocked()) {
    Attach();
  } else if (Pelm::Config::MultiplayerConfigPrefs::ServerAnsweredThisBuild() || !DuelGate::Unlocked()) {
    DuelRuntime::StopPushes();
  }
}

PelmDuelService::~PelmDuelService() { Dispose(); }

std::string PelmDuelService::InviteLinkBase() { return DuelLinks::ShareRoot(); }

void PelmDuelService::Attach() {
  // May be called before each request, since only the first call subscribes. After Dispose it does
  // nothing, so a late call can still run but cannot subscribe a dead service again.
  if (_attached || _disposed) return;
  _attached = true;
  Facade::OnMatchChanged().RemoveAllOf(this);
  // The handler holds a bare pointer to this service, so it must be removed before the object
  // goes; the destructor sees to that through Dispose.
  Facade::OnMatchChanged().Add({this, [this](const std::shared_ptr<Wire::Match>& match) { OnSdkMatchChanged(match); }});
}

void PelmDuelService::Dispose() {
  // Set for good, which keeps Attach from subscribing again. A second Dispose finds nothing
  // attached and changes nothing.
  _disposed = true;
  if (_attached) Facade::OnMatchChanged().RemoveAllOf(this);
  _attached = false;
}

void PelmDuelService::OnSdkMatchChanged(const std::shared_ptr<Wire::Match>& match) {
  // Listeners get the duel's own record. A change without a usable match is dropped rather than
  // raised empty.
  if (const std::optional<DuelMatch> duel = PelmDuelMapping::ToDuel(match.get())) _matchChanged.Raise(*duel);
}

// Asks the client alone: it does not test the duel switch, so a ready service can still answer
// MatchesOff.
bool PelmDuelService::Ready() const { return Facade::Ready(); }

Task<DuelLobbyResult> PelmDuelService::List(std::string etag) {
  // The pattern of the methods below. Attach is passed as a function so that Run can test the
  // switch first, and the arguments are captured by value because the call starts only inside Run.
  // The lambda is no coroutine itself; the call it makes takes its own copies.
  return Run<DuelLobbyResult>([this] { Attach(); }, [etag] { return ListCall(etag); });
}

Task<DuelSummaryResult> PelmDuelService::Summary(std::string language) {
  return Run<DuelSummaryResult>([this] { Attach(); }, [language] { return SummaryCall(language); });
}

Task<DuelMatchResult> PelmDuelService::CreateWithFriend(std::string friendId, std::string language) {
  return Run<DuelMatchResult>([this] { Attach(); },
                              [friendId, language] { return CreateWithFriendCall(friendId, language); });
}

Task<DuelMatchResult> PelmDuelService::CreateRandom(std::string language) {
  return Run<DuelMatchResult>([this] { Attach(); }, [language] { return CreateRandomCall(language); });
}

Task<DuelInviteLinkResult> PelmDuelService::CreateInviteLink(std::string matchId) {
  return Run<DuelInviteLinkResult>([this] { Attach(); }, [matchId] { return CreateInviteLinkCall(matchId); });
}

Task<DuelJoinCodeResult> PelmDuelService::CreateJoinCode(std::string language) {
  return Run<DuelJoinCodeResult>([this] { Attach(); }, [language] { return CreateJoinCodeCall(language); });
}

Task<DuelMatchResult> PelmDuelService::CreateRoom(std::string language) {
  return Run<DuelMatchResult>([this] { Attach(); }, [language] { return CreateRoomCall(language); });
}

// Takes an existing room's match id, so CreateRoom must have succeeded first. CreateJoinCode needs
// no match and takes a language instead.
Task<DuelJoinCodeResult> PelmDuelService::CreateRoomCode(std::string matchId) {
  return Run<DuelJoinCodeResult>([this] { Attach(); }, [matchId] { return CreateRoomCodeCall(matchId); });
}

Task<DuelJoinCodePreview> PelmDuelService::PreviewJoinCode(std::string code) {
  return Run<DuelJoinCodePreview>([this] { Attach(); }, [code] { return PreviewJoinCodeCall(code); });
}

Task<DuelMatchResult> PelmDuelService::JoinByCode(std::string code) {
  return Run<DuelMatchResult>([this] { Attach(); }, [code] { return JoinByCodeCall(code); });
}

Task<DuelMatchResult> PelmDuelService::AcceptInvite(std::string inviterPublicId, std::string language,
                                                    std::string token, std::string matchId) {
  return Run<DuelMatchResult>([this] { Attach(); },
                              [inviterPublicId, language, token, matchId] {
                                return AcceptInviteCall(inviterPublicId, language, token, matchId);
                              });
}

// The version and presence are optional: without them this is a plain read that names no earlier
// copy and says nothing of the reader.
Task<DuelMatchResult> PelmDuelService::Get(std::string matchId, std::optional<int> knownVersion,
                                           std::optional<DuelPresence> presence) {
  return Run<DuelMatchResult>([this] { Attach(); },
                              [matchId, knownVersion, presence] { return GetCall(matchId, knownVersion, presence); });
}

Task<DuelOffersResult> PelmDuelService::Offers(std::string matchId, int expectedVersion) {
  return Run<DuelOffersResult>([this] { Attach(); },
                               [matchId, expectedVersion] { return OffersCall(matchId, expectedVersion); });
}

Task<DuelOffersResult> PelmDuelService::RefreshOffers(std::string matchId, int expectedVersion) {
  return Run<DuelOffersResult>([this] { Attach(); },
                               [matchId, expectedVersion] { return RefreshOffersCall(matchId, expectedVersion); });
}

Task<DuelMatchResult> PelmDuelService::SetWord(std::string matchId, int expectedVersion, std::string word,
                                               DuelTier tier) {
  return Run<DuelMatchResult>(
      [this] { Attach(); },
      [matchId, expectedVersion, word, tier] { return SetWordCall(matchId, expectedVersion, word, tier); });
}

// An invalid clientGuessId does not fail the guess; GuessCall drops it, so the caller cannot count
// on its id being the one sent.
Task<DuelGuessResult> PelmDuelService::Guess(std::string matchId, int expectedVersion, std::string word,
                                             std::string clientGuessId) {
  return Run<DuelGuessResult>([this] { Attach(); },
                              [matchId, expectedVersion, word, clientGuessId] {
                                return GuessCall(matchId, expectedVersion, word, clientGuessId);
                              });
}

Task<DuelHintResult> PelmDuelService::Hint(std::string matchId, int expectedVersion) {
  return Run<DuelHintResult>([this] { Attach(); },
                             [matchId, expectedVersion] { return HintCall(matchId, expectedVersion); });
}

Task<DuelDartResult> PelmDuelService::Dart(std::string matchId, int expectedVersion) {
  return Run<DuelDartResult>([this] { Attach(); },
                             [matchId, expectedVersion] { return DartCall(matchId, expectedVersion); });
}

std::optional<std::string> PelmDuelService::PendingMoveId(const std::string& matchId, DuelMoveKind move,
                                                          const std::string& word, DuelTier tier) {
  // Answers at once from the client's memory and sends nothing. It also does not attach, so before
  // the first attach or after Dispose there is no id to give.
  if (!_attached || matchId.empty()) return std::nullopt;
  const std::shared_ptr<Wire::MatchesClient>& client = Facade::Client();
  switch (move) {
    // These names must match the ones the move calls send, or a pending move would not be found.
    case DuelMoveKind::Refresh: return client->PendingMoveId(matchId, "refresh", std::nullopt);
    case DuelMoveKind::Hint: return client->PendingMoveId(matchId, "hint", std::nullopt);
    case DuelMoveKind::Dart: return client->PendingMoveId(matchId, "dart", std::nullopt);
    case DuelMoveKind::SetWord:
      // Without a tier or a word there is no complete move to look up.
      if (tier == DuelTier::None || Text::IsBlank(word)) return std::nullopt;
      return client->PendingMoveId(matchId, "set_word", SetWordFields(word, tier));
  }
  // Kinds without a case above, guesses among them, have no lookup here.
  return std::nullopt;
}

Task<DuelResult> PelmDuelService::Seen(std::string matchId, int version) {
  return Run<DuelResult>([this] { Attach(); }, [matchId, version] { return SeenCall(matchId, version); });
}

Task<DuelNudgeResult> PelmDuelService::Nudge(std::string matchId) {
  return Run<DuelNudgeResult>([this] { Attach(); }, [matchId] { return NudgeCall(matchId); });
}

Task<DuelMatchResult> PelmDuelService::Decline(std::string matchId) {
  return Run<DuelMatchResult>([this] { Attach(); }, [matchId] { return DeclineCall(matchId); });
}

// The opponent is looked up when the call runs, so the hub's copy should still hold the match by
// then.
Task<DuelResult> PelmDuelService::Report(std::string matchId, DuelReportReason reason, std::string note) {
  return Run<DuelResult>([this] { Attach(); }, [matchId, reason, note] { return ReportCall(matchId, reason, note); });
}

Task<DuelMatchResult> PelmDuelService::Delete(std::string matchId) {
  return Run<DuelMatchResult>([this] { Attach(); }, [matchId] { return DeleteCall(matchId); });
}

Task<DuelMatchResult> PelmDuelService::Resign(std::string matchId) {
  return Run<DuelMatchResult>([this] { Attach(); }, [matchId] { return ResignCall(matchId); });
}

Task<DuelMatchResult> PelmDuelService::Rematch(std::string finishedMatchId) {
  return Run<DuelMatchResult>([this] { Attach(); }, [finishedMatchId] { return RematchCall(finishedMatchId); });
}

void PelmDuelService::FeePaid(const std::string& matchId) {
  // Attaching first means that a change raised by this mark can already reach our listeners. The
  // mark is passed on even while duels are off, so a fee that was paid is still recorded.
  Attach();
  Facade::FeePaid(matchId);
}

void PelmDuelService::FeeSettled(const std::string& matchId) {
  // Follows FeePaid's order for the same reason, and likewise does not ask the switch.
  Attach();
  Facade::FeeSettled(matchId);
}

namespace DuelServiceChoice {

// Each call builds a separate service with its own subscription, so a caller should keep and share
// the one it gets. The subscription ends with Dispose or when the last owner lets go.
std::shared_ptr<IDuelService> Create() { return std::make_shared<PelmDuelService>(); }

}  // namespace DuelServiceChoice

}  // namespace Brackenhold::Duels
