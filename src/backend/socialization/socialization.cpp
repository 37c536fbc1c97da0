/*
 * Carries out the friends, presence, nudge and referral calls over HTTP. A newer call checks its
 * input and `Ready`, sends through `Send`, then gives the answer to a protocol parser;
 * `RecordOrFailure` returns the parsed record or throws a `SocializationException` built from the
 * raw answer. The older friends calls and the friends board go through `SendOld` instead and fail
 * with plain `PelmException`s in their own wording. Both paths meet in `SendOnce`, which sets up
 * the failover and the request for each host. The code keeps no state of its own; a friends board
 * that was read successfully is written to `SocializationPrefs`.
 */
#include "backend/socialization/socialization.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/hosts/api_host.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_prefs.h"
#include "backend/socialization/socialization_prefs.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Socialization::Socialization {
namespace {

using Core::PelmException;
using Core::PelmExceptionErrorCode;
using Data::SocializationException;
using Data::SocializationOperation;
namespace FriendsProtocol = Logic::FriendsProtocol;
namespace ReferralsProtocol = Logic::ReferralsProtocol;

/// What the send step hands to a parser.
struct HttpAnswer {
  std::int64_t Status = 0;
  std::optional<std::string> Body;
  // The header as it came, or none; it is turned into seconds only when a record or a failure is
  // made from the answer.
  std::optional<std::string> RetryAfter;
};

/// Built afresh for each host that is tried. `url` follows the API's base URL.
HttpRequest BuildRequest(const std::string& method, const std::string& url, const std::string& body) {
  // A configured timeout below 1 counts as 1, so the request never gets a zero or negative limit.
  // The request itself is then allowed twice that: a setting of 10 gives 20.0 seconds, and a
  // setting of 0 gives 2.0.
  const int timeout = std::max(Core::UserPrefs::RequestTimeout(), 1);
  HttpRequest request{.method = method,
                      .url = Core::Constants::ApiUrl() + "/" + url,
                      .headers = {{"Accept", "application/json"}},
                      .body = body,
                      .timeoutSeconds = 2.0 * timeout,
                      .maxBodyBytes = Core::ApiRequest::kMaxAnswerBytes};
  // Read again for each request, so a later host gets the header as it stands at that moment.
  // Without one the request still goes out, just with no Authorization header.
  const std::string authorization = Core::Authenticate::GetAuthorizationHeader();
  if (!authorization.empty()) request.headers.Set("Authorization", authorization);
  if (method != "GET") request.headers.Set("Content-Type", "application/json");
  return request;
}

// The strings are taken by value because the coroutine outlives the call that started it. The
// lambda copies them too, since it may be run once for each host and must leave them intact for
// the next one.
Task<HttpResponse> SendOnce(std::string method, std::string url, std::string body) {
  co_return Core::RequireWholeAnswer(co_await Core::DataUtils::SendWithFailover(
      [method, url, body] { return std::optional(BuildRequest(method, url, body)); },
      Core::UserPrefs::RequestTimeout()));
}

// `name` is put into the message, so a blank uuid reads "uuid cannot be null or empty". Text made
// only of whitespace is refused as well, which lets callers trim afterwards without ending up with
// an empty value.
void RequireText(const std::string& value, std::string_view name, SocializationOperation operation) {
  if (Text::IsBlank(value)) {
    throw SocializationException(fmt::format("{} cannot be null or empty", name), operation,
                                 PelmExceptionErrorCode::InvalidRequest);
  }
}

// Has to run before `Send`, so that a call made too early fails with `NotReady` and nothing goes
// out on the network.
void EnsureReady(SocializationOperation operation) {
  if (Ready()) return;
  throw SocializationException(fmt::format("PelmServices is not initialized. Cannot use {}.", Data::Feature(operation)),
                               operation, PelmExceptionErrorCode::NotReady);
}

// The only way out for the newer calls. It does not judge the HTTP status: a 404 or 429 comes back
// as an ordinary `HttpAnswer`, because its body may hold a refusal that a parser can read. It
// throws only when no answer was obtained.
Task<HttpAnswer> Send(std::string method, std::string url, std::string body, SocializationOperation operation) {
  HttpResponse response;
  try {
    response = co_await SendOnce(std::move(method), std::move(url), std::move(body));
  } catch (const PelmException& error) {
    // The message and error code are kept and the operation is added, so callers of the newer
    // calls have one exception type to catch. `RetryAfterSeconds` stays unset here, as there is no
    // answer to read it from.
    throw SocializationException(error.what(), operation, error.ErrorCode);
  } catch (const std::exception& error) {
    throw SocializationException(
        fmt::format("Unexpected error while calling {}: {}", Data::Feature(operation), error.what()), operation,
        PelmExceptionErrorCode::TransportError);
  }
  co_return HttpAnswer{
      .Status = response.status, .Body = response.body, .RetryAfter = response.headers.Find("Retry-After")};
}

// Maps a status to an error code for answers that were not accepted as a record. For example 204
// gives `InvalidResponse`, 404 gives `NotFound`, and 0 or 500 gives `TransportError`.
PelmExceptionErrorCode ErrorCodeOf(std::int64_t status) {
  if (status < 200) return PelmExceptionErrorCode::TransportError;
  // A success status gets this far only when the parser refused the body, so the fault lies in the
  // content and not in the request.
  if (status <= 299) return PelmExceptionErrorCode::InvalidResponse;
  switch (status) {
    case 401: return PelmExceptionErrorCode::InvalidToken;
    case 403: return PelmExceptionErrorCode::Forbidden;
    case 404: return PelmExceptionErrorCode::NotFound;
    case 429: return PelmExceptionErrorCode::TooManyRequests;
    case 503: return PelmExceptionErrorCode::ServiceUnavailable;
    default: return PelmExceptionErrorCode::TransportError;
  }
}

/// The failure of an answer that no parser took.
SocializationException Failure(const HttpAnswer& answer, SocializationOperation operation) {
  // `Feature` gives lower-case words for use within a sentence; this message starts with the word,
  // so it is chosen again with a capital. A 503 on a friends call reads "Friends request failed
  // (503): " and then the text made from the body.
  const std::string_view what = Data::Feature(operation) == "referrals" ? "Referrals" : "Friends";
  SocializationException failure(fmt::format("{} request failed ({}): {}", what, answer.Status,
                                             Core::ErrorBody::ForMessage(answer.Body.value_or(""))),
                                 operation, ErrorCodeOf(answer.Status));
  // Lets the caller honour the server's wait even though no record exists: a header of "30" gives
  // 30, and a missing header or an HTTP date gives none.
  failure.RetryAfterSeconds = FriendsProtocol::RetryAfter(answer.RetryAfter);
  return failure;
}

// Decides between returning and throwing for the newer calls. A refusal that the parser could read
// is a record and is returned, so callers must still look at the record's status; only an empty
// `record` becomes an exception.
template <class T>
T RecordOrFailure(std::optional<T> record, const HttpAnswer& answer, SocializationOperation operation) {
  if (!record) throw Failure(answer, operation);
  return std::move(*record);
}

// Shared by all friend actions. The action is part of the path, while the body only names the
// player, so the same body works with any action.
Task<FriendActionResult> Act(std::string action, std::string body) {
  EnsureReady(SocializationOperation::FriendAction);
  const HttpAnswer answer =
      co_await Send("POST", FriendsProtocol::ActionPath(action), std::move(body), SocializationOperation::FriendAction);
  co_return RecordOrFailure(FriendsProtocol::ParseAction(answer.Status, answer.Body, answer.RetryAfter), answer,
                            SocializationOperation::FriendAction);
}

// The uuid is checked before `Act` checks readiness, so a blank uuid fails with `InvalidRequest`
// even while the services are not ready.
Task<FriendActionResult> ByUuid(std::string action, std::string uuid) {
  RequireText(uuid, "uuid", SocializationOperation::FriendAction);
  co_return co_await Act(std::move(action), FriendsProtocol::ByUuid(uuid));
}

// Reading and changing presence share one path and one answer format; the method tells them apart,
// GET with an empty body and POST with the new setting.
Task<PresenceResult> Presence(std::string method, std::string body) {
  EnsureReady(SocializationOperation::Presence);
  const HttpAnswer answer = co_await Send(std::move(method), std::string(FriendsProtocol::PresencePath),
                                          std::move(body), SocializationOperation::Presence);
  co_return RecordOrFailure(FriendsProtocol::ParsePresence(answer.Status, answer.Body, answer.RetryAfter), answer,
                            SocializationOperation::Presence);
}

// The older API and the friends board report in their own words.

/// The URLs follow the API's base URL, as every path of the friend-requests API does.
constexpr std::string_view SocializationBaseUrl = "socialization/";
// One URL serves getting, adding and removing; `OldCall` tells them apart by the HTTP method
// alone.
std::string FriendsUrl() { return std::string(SocializationBaseUrl) + "friends/"; }
std::string FriendsLeaderboardUrl() { return std::string(SocializationBaseUrl) + "v3/getfriendleaderboard/"; }

// `notReady` is a whole sentence. The other two are prefixes that get the error text or the
// response body appended, so they must end in a space.
struct OldMessages {
  std::string_view notReady;
  std::string_view unexpected;
  std::string_view invalid;
};

constexpr OldMessages kGetting{
    "PelmServices is not initialized. Cannot get friends.",
    "Unexpected error while getting friends: ", "Invalid response format while getting friends. Response: "};
constexpr OldMessages kAdding{
    "PelmServices is not initialized. Cannot add friend.",
    "Unexpected error while adding friend: ", "Invalid response format while adding friend. Response: "};
constexpr OldMessages kRemoving{
    "PelmServices is not initialized. Cannot remove friend.",
    "Unexpected error while removing friend: ", "Invalid response format while removing friend. Response: "};

/// A failure of the request path passes as it is; any other becomes a transport error.
Task<HttpResponse> SendOld(std::string method, std::string url, std::string body, std::string_view unexpected) {
  try {
    co_return co_await SendOnce(std::move(method), std::move(url), std::move(body));
  } catch (const PelmException&) {
    // A bare rethrow keeps the exception's own type and code, whereas the newer `Send` wraps it in
    // a `SocializationException`.
    throw;
  } catch (const std::exception& error) {
    throw PelmException(std::string(unexpected) + error.what(), PelmExceptionErrorCode::TransportError);
  }
}

// Gives back a response whose `detail` is certain to be set, which `GetFriends` relies on when it
// reads the code without a check. The status is judged before the body is parsed, so a failed
// answer is reported as a server error and not as a bad format.
Task<Models::FriendsResponse> OldCall(std::string method, std::string body, OldMessages messages) {
  const HttpResponse response = co_await SendOld(std::move(method), FriendsUrl(), std::move(body), messages.unexpected);
  if (response.status < 200 || response.status > 299) throw Core::ServerError(response);
  const std::optional<Models::FriendsResponse> read = TryFromJsonText<Models::FriendsResponse>(response.body);
  // Text that does not fit the model and a response without `detail` are treated alike, as an
  // invalid answer.
  if (!read || !read->detail) {
    throw PelmException(std::string(messages.invalid) + Core::ErrorBody::ForMessage(response.body),
                        PelmExceptionErrorCode::InvalidResponse);
  }
  co_return *read;
}

void RequireOldReady(std::string_view message) {
  if (!Ready()) throw PelmException(std::string(message), PelmExceptionErrorCode::NotReady);
}

// Refuses only the empty string; unlike `RequireText` it lets whitespace through.
void RequireUuid(const std::string& uuid) {
  if (uuid.empty()) throw PelmException("UUID cannot be null or empty", PelmExceptionErrorCode::InvalidRequest);
}

}  // namespace

bool Ready() { return Core::PelmServices::Ready(); }

Task<Models::FriendsResponse> GetFriends() {
  RequireOldReady(kGetting.notReady);
  Models::FriendsResponse response = co_await OldCall("GET", "", kGetting);
  // An answer that says friendships exist but lists none contradicts itself and is refused. An
  // empty list under any other code is returned as it is.
  if (response.detail->code == Models::FriendshipStatus::FriendshipExists && response.friends.empty()) {
    throw PelmException("Problem with getting friends. No friends found", PelmExceptionErrorCode::InvalidResponse);
  }
  co_return response;
}

Task<Models::FriendsResponse> AddFriendWithUUID(std::string uuid) {
  // The argument is checked first, so an empty uuid is reported as `InvalidRequest` whether or not
  // the services are ready. `RemoveFriendWithUUID` keeps the same order.
  RequireUuid(uuid);
  RequireOldReady(kAdding.notReady);
  co_return co_await OldCall("POST", FriendsProtocol::ByUuid(uuid), kAdding);
}

Task<Models::FriendsResponse> RemoveFriendWithUUID(std::string uuid) {
  RequireUuid(uuid);
  RequireOldReady(kRemoving.notReady);
  co_return co_await OldCall("DELETE", FriendsProtocol::ByUuid(uuid), kRemoving);
}

// Goes past `OldCall` because the answer is a board and not a `FriendsResponse`, but it keeps the
// same order: input, readiness, sending, status, parsing.
Task<Leaderboard::LeaderboardResponse> GetFriendsLeaderboard(std::string leaderboardId, int count, bool relative) {
  if (leaderboardId.empty()) {
    throw PelmException("Leaderboard ID cannot be null or empty", PelmExceptionErrorCode::InvalidRequest);
  }
  RequireOldReady("PelmServices is not initialized. Cannot get friends leaderboard.");
  const Json body = Json::Object({{"leaderboard_identifier", leaderboardId}, {"count", count}, {"relative", relative}});
  const HttpResponse response = co_await SendOld("POST", FriendsLeaderboardUrl(), body.Dump(),
                                                 "Unexpected error while fetching friends leaderboard: ");
  // Must come before the parse and the cache write, so that the body of a failed answer never
  // replaces a kept board.
  if (response.status < 200 || response.status > 299) throw Core::ServerError(response);
  // An unreadable answer fails with the reader's own error, and is not kept.
  Leaderboard::LeaderboardResponse board = FromJsonText<Leaderboard::LeaderboardResponse>(response.body);
  // Keeps the server's raw text and not the parsed board. `relative` is part of the key, so the
  // two views of one board do not overwrite each other.
  SocializationPrefs::SetCachedLeaderboardData(leaderboardId, response.body, relative);
  co_return board;
}

// `ParseList` takes only 2xx answers, so here a refusal is thrown even when its body has a
// readable detail, unlike in the friend actions. Its Retry-After, if any, travels on the
// exception.
Task<FriendList> GetFriendList(FriendListKind kind) {
  EnsureReady(SocializationOperation::GetFriendList);
  const HttpAnswer answer =
      co_await Send("GET", FriendsProtocol::ListPath(kind), "", SocializationOperation::GetFriendList);
  co_return RecordOrFailure(FriendsProtocol::ParseList(answer.Status, answer.Body), answer,
                            SocializationOperation::GetFriendList);
}

Task<FriendActionResult> SendFriendRequest(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Request), std::move(uuid));
}

// Uses the same action as `SendFriendRequest` and differs only in the body, which names the player
// by public id. The code is checked before trimming, so " AB12 " is sent as "AB12" and "   " is
// refused.
Task<FriendActionResult> SendFriendRequestByCode(std::string playerCode) {
  RequireText(playerCode, "playerCode", SocializationOperation::FriendAction);
  co_return co_await Act(std::string(FriendsProtocol::Request), FriendsProtocol::ByPublicId(Text::Trim(playerCode)));
}

Task<FriendActionResult> AcceptFriendRequest(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Accept), std::move(uuid));
}
Task<FriendActionResult> DeclineFriendRequest(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Decline), std::move(uuid));
}
Task<FriendActionResult> CancelFriendRequest(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Cancel), std::move(uuid));
}
Task<FriendActionResult> RemoveFriend(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Remove), std::move(uuid));
}
Task<FriendActionResult> BlockPlayer(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Block), std::move(uuid));
}
Task<FriendActionResult> UnblockPlayer(std::string uuid) {
  co_return co_await ByUuid(std::string(FriendsProtocol::Unblock), std::move(uuid));
}

// Has a path and a result type of its own, so it does the checks, the sending and the parsing
// itself instead of going through `Act`.
Task<NudgeResult> Nudge(std::string publicId) {
  RequireText(publicId, "publicId", SocializationOperation::Nudge);
  EnsureReady(SocializationOperation::Nudge);
  const HttpAnswer answer =
      co_await Send("POST", std::string(FriendsProtocol::NudgePath), FriendsProtocol::ByPublicId(Text::Trim(publicId)),
                    SocializationOperation::Nudge);
  co_return RecordOrFailure(FriendsProtocol::ParseNudge(answer.Status, answer.Body, answer.RetryAfter), answer,
                            SocializationOperation::Nudge);
}

Task<PresenceResult> GetPresence() { co_return co_await Presence("GET", ""); }
Task<PresenceResult> SetPresenceHidden(bool hidden) {
  co_return co_await Presence("POST", FriendsProtocol::Hidden(hidden));
}

// `ParseInfo` gets no Retry-After and `ReferralInfo` has no place for one; the wait can be seen
// only on the exception thrown when there is no record.
Task<ReferralInfo> GetReferralInfo() {
  EnsureReady(SocializationOperation::GetReferralInfo);
  const HttpAnswer answer =
      co_await Send("GET", std::string(ReferralsProtocol::BasePath), "", SocializationOperation::GetReferralInfo);
  co_return RecordOrFailure(ReferralsProtocol::ParseInfo(answer.Status, answer.Body), answer,
                            SocializationOperation::GetReferralInfo);
}

// A returned record does not mean that the code was accepted: a readable refusal comes back the
// same way, so callers must check `Succeeded`.
Task<ReferralRedeemResult> RedeemReferralCode(std::string code) {
  RequireText(code, "code", SocializationOperation::RedeemReferralCode);
  EnsureReady(SocializationOperation::RedeemReferralCode);
  const HttpAnswer answer =
      co_await Send("POST", std::string(ReferralsProtocol::RedeemPath), ReferralsProtocol::RedeemBody(Text::Trim(code)),
                    SocializationOperation::RedeemReferralCode);
  co_return RecordOrFailure(ReferralsProtocol::ParseRedeem(answer.Status, answer.Body, answer.RetryAfter), answer,
                            SocializationOperation::RedeemReferralCode);
}

}  // namespace Brackenhold::Pelm::Socialization::Socialization
