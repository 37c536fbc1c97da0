/*
 * Carries the matches client's requests over the backend's request path and keeps its fee memory
 * in the preference store. A send first renews the access token if needed, then builds the web
 * request, sends it and copies status, body and chosen headers into the client's own response
 * type. Failures leave in two ways: a missing setup, a refused sign-in and a cancellation are
 * thrown, while a request that got no answer comes back as a response with an error text. The fee
 * store shares only the user's key prefix with the transport.
 */
#include "backend/matches/engine_matches_transport.h"

#include "backend/core/data_utils.h"
#include "backend/core/errors/pelm_exception.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_prefs.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::Matches {
namespace {

using Core::PelmException;
using Core::PelmExceptionErrorCode;
using Logic::MatchesFailure;
using Logic::MatchesHttpResponse;
using Logic::MatchesRequestException;

std::optional<std::string> HeaderOf(const HttpResponse& answer, std::string_view name) {
  return answer.headers.Find(name);
}

// Turns an exception into a response without a status. Only a PelmException can mark it as timed
// out, since the code is what tells a time-out from other failures. The pointer must not be null,
// as it is rethrown to read its type.
MatchesHttpResponse NoAnswer(const std::exception_ptr& error) {
  MatchesHttpResponse response;
  try {
    std::rethrow_exception(error);
  } catch (const PelmException& failure) {
    response.TimedOut = failure.ErrorCode == PelmExceptionErrorCode::Timeout;
    response.Error = failure.what();
  } catch (const std::exception& failure) {
    response.Error = failure.what();
  }
  return response;
}

}  // namespace

HttpRequest EngineMatchesTransport::Build(const Logic::MatchesHttpRequest& request) {
  HttpRequest web{.method = request.Method, .url = Core::Constants::ApiUrl() + "/" + request.Path};
  if (request.Body) {
    web.body = *request.Body;
    web.headers.Set("Content-Type", "application/json");
  }
  web.headers.Set("Accept", "application/json");
  if (request.IfNoneMatch && !request.IfNoneMatch->empty()) web.headers.Set("If-None-Match", *request.IfNoneMatch);
  for (const auto& [name, value] : request.Headers) {
    if (!value.empty()) web.headers.Set(name, value);
  }
  // Without a token the request goes out with no Authorization header, rather than an empty one.
  if (const std::string authorization = Core::Authenticate::GetAuthorizationHeader(); !authorization.empty()) {
    web.headers.Set("Authorization", authorization);
  }
  web.maxBodyBytes = Core::ApiRequest::kMaxAnswerBytes;
  return web;
}

// Separates the codes that a new attempt would not cure from the rest: TokenExpired gives true,
// while Timeout, a foreign exception type and a null pointer give false. RenewToken throws on true
// and reports no answer on false.
bool EngineMatchesTransport::IsSignInRefusal(const std::exception_ptr& error) {
  if (!error) return false;
  try {
    std::rethrow_exception(error);
  } catch (const PelmException& failure) {
    using enum PelmExceptionErrorCode;
    const PelmExceptionErrorCode code = failure.ErrorCode;
    return code == InvalidToken || code == TokenExpired || code == Forbidden || code == InvalidRequest ||
           code == ProjectPolicyAccessDenied || code == PlayerPolicyAccessDenied;
  } catch (...) {
    return false;
  }
}

namespace {

/// Renews the access token when it is due. A refusal is the player's and fails the call; anything else that kept the
/// renewal from getting through is the answer that never came.
Task<std::optional<MatchesHttpResponse>> RenewToken() {
  // The exception is kept and examined after the handler, because a coroutine may not await or
  // hand over control freely from inside a catch block.
  std::exception_ptr refreshFailure;
  try {
    co_await Core::Authenticate::RefreshTokenIfNeeded(false);
  } catch (...) {
    refreshFailure = std::current_exception();
  }
  if (!refreshFailure) co_return std::nullopt;
  if (EngineMatchesTransport::IsSignInRefusal(refreshFailure)) {
    std::string message;
    try {
      std::rethrow_exception(refreshFailure);
    } catch (const std::exception& failure) {
      message = failure.what();
    }
    throw MatchesRequestException("Signing in failed: " + message, MatchesFailure::Unauthorized, 0, std::nullopt,
                                  refreshFailure);
  }
  co_return NoAnswer(refreshFailure);
}

/// The request path blanks an access token that the server turned away, as it does one that its clock has seen
/// expire while the phone's reading of that clock still held it good.
bool TokenTurnedAway(const HttpResponse& answer) {
  const std::optional<Core::TokenData>& tokens = Core::UserPrefs::TokenData();
  // A 401 that left the access token in place is not a turned-away token, so SendAsync passes it
  // on to the client without a second attempt.
  return answer.status == 401 && tokens && tokens->Access.empty();
}

}  // namespace

Task<MatchesHttpResponse> EngineMatchesTransport::SendAsync(Logic::MatchesHttpRequest request,
                                                            CancellationToken cancellation) {
  if (!Core::PelmServices::Ready()) {
    throw MatchesRequestException("PelmServices is not initialized. Cannot use matches.", MatchesFailure::NotReady);
  }
  std::optional<HttpResponse> answer;
  // A turned-away token is renewed and the request, which the server refused unread, goes once more: reported as
  // it stands, it would keep duels unavailable for the rest of the run.
  for (int attempt = 0; attempt < 2 && (!answer || TokenTurnedAway(*answer)); ++attempt) {
    // Runs before both attempts: on the second one the blanked access token is what the renewal
    // has to replace.
    if (std::optional<MatchesHttpResponse> failed = co_await RenewToken()) co_return std::move(*failed);
    // The renewal takes no cancellation token, so a cancel during it is noticed here, before
    // anything is sent.
    cancellation.ThrowIfCanceled();
    std::exception_ptr sendFailure;
    try {
      // Build runs inside the callback, so the address and the Authorization header are read when
      // the request is asked for, after the renewal.
      answer = co_await Core::DataUtils::SendWithFailover([request] { return std::optional(Build(request)); },
                                                          Core::UserPrefs::RequestTimeout(), true, cancellation);
    } catch (...) {
      sendFailure = std::current_exception();
    }
    // Checked before the failure is looked at, so that a canceled send ends as a cancellation and
    // not as a lost connection.
    cancellation.ThrowIfCanceled();
    if (sendFailure) co_return NoAnswer(sendFailure);
  }
  MatchesHttpResponse response;
  // Status 0 means that no HTTP answer arrived, so there are no headers or body to copy.
  if (answer->status == 0) {
    response.TimedOut = false;
    response.Error = answer->error.empty() ? std::nullopt : std::optional(answer->error);
    co_return response;
  }
  response.Status = answer->status;
  response.Body = std::move(answer->body);
  response.RetryAfter = HeaderOf(*answer, "Retry-After");
  response.ETag = HeaderOf(*answer, "ETag");
  response.OpponentPresence = HeaderOf(*answer, "X-Opponent-Presence");
  response.SeatPresence = HeaderOf(*answer, "X-Seat-Presence");
  if (!answer->error.empty()) response.Error = answer->error;
  co_return response;
}

std::optional<std::string> PrefsFeeStore::Key() {
  const std::string& uuid = Core::PelmServices::UserInfo().uuid;
  if (uuid.empty()) return std::nullopt;
  return Core::UserPrefs::GetKeysPrefix() + "matches_fees_" + uuid;
}

// None both without a player and without an entry, so a caller can't tell the two apart.
std::optional<std::string> PrefsFeeStore::Load() {
  const std::optional<std::string> key = Key();
  if (!key || !Prefs::HasKey(*key)) return std::nullopt;
  return Prefs::GetString(*key);
}

// The text is parsed only to see whether it still lists anything. When both lists are empty the
// entry is deleted, and the next Load gives none. Without a signed-in player nothing is written.
void PrefsFeeStore::Save(const std::string& text) {
  const std::optional<std::string> key = Key();
  if (!key) return;
  const Logic::MatchesProtocol::FeeLists lists = Logic::MatchesProtocol::ParseFees(text);
  if (lists.paid.empty() && lists.settled.empty()) {
    Prefs::DeleteKey(*key);
  } else {
    Prefs::SetString(*key, text);
  }
}

}  // namespace Brackenhold::Pelm::Matches
