/*
 * Reports, deletes and fetches leaderboard scores. Each operation is described by a constant
 * holding its method, URL and error texts, and Send does the shared work of authorizing, sending
 * with failover and sorting out cancellation. The public calls then check the status and read the
 * body into their result. The ReportScore overloads all end in the one that takes a payload, and a
 * fetched page is also cached.
 */
#include "backend/leaderboard/leaderboard.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/errors/failures.h"
#include "backend/core/hosts/api_host.h"
#include "backend/core/pelm_services.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_prefs.h"
#include "backend/leaderboard/leaderboard_prefs.h"
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Leaderboard::Leaderboard {
namespace {

using Core::PelmException;
using enum Core::PelmExceptionErrorCode;

/// What each operation says when it fails before the server answered.
struct Operation {
  const char* method;
  // A function and not a text, so that the URL is worked out when a request is built and not when
  // these constants are initialized.
  std::string (*url)();
  const char* canceled;
  const char* unexpected;
  /// Report and fetch wait longer than a plain request.
  bool longWait;
};

const Operation kReport{"POST", ReportScoreUrl, "Report score canceled",
                        "Unexpected error while reporting score: ", true};
const Operation kDelete{"DELETE", ReportScoreUrl, "Delete score canceled",
                        "Unexpected error while deleting score: ", false};
const Operation kFetch{"POST", FetchLeaderboardUrl, "Fetch leaderboard canceled",
                       "Unexpected error while fetching leaderboard: ", true};

int TimeoutOf(const Operation& operation) {
  const int base = Core::UserPrefs::RequestTimeout();
  // The fraction is cut off: a base of 10 seconds gives 17, not 17.5.
  return operation.longWait ? static_cast<int>(static_cast<float>(base) * 1.75f) : base;
}

Task<HttpResponse> Send(Operation operation, Json body, CancellationToken cancellationToken) {
  if (!Ready()) throw PelmException("Pelm SDK is not ready", InvalidRequest);
  const std::string bytes = body.Dump();
  const std::string authorization = Core::Authenticate::GetAuthorizationHeader();
  // Holds copies of all it needs, so that it can build the request again for another host. The
  // body and the authorization are taken once, so every attempt sends the same ones, while the URL
  // is asked for anew.
  auto build = [operation, bytes, authorization]() -> std::optional<HttpRequest> {
    // A larger answer than any board's fails instead of being kept.
    HttpRequest request{.method = operation.method,
                        .url = operation.url(),
                        .body = bytes,
                        .maxBodyBytes = Core::ApiRequest::kMaxAnswerBytes};
    request.headers.Set("Content-Type", "application/json");
    if (!authorization.empty()) request.headers.Set("Authorization", authorization);
    return request;
  };
  // Kept until after the try block, so that a canceled call ends in one place, whether the request
  // threw or a response still came.
  std::exception_ptr failure;
  try {
    HttpResponse response =
        co_await Core::DataUtils::SendWithFailover(build, TimeoutOf(operation), false, cancellationToken);
    // A response that arrives after cancellation is dropped, and the code below throws Canceled.
    if (!cancellationToken.IsCanceled()) co_return Core::RequireWholeAnswer(std::move(response));
  } catch (const PelmException&) {
    // Keeps its own code and message, even if the token has been canceled meanwhile.
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (cancellationToken.IsCanceled()) throw PelmException(operation.canceled, Canceled);
  // `failure` is set whenever this is reached: without an exception, the only way past the try
  // block is a canceled token, which has thrown above.
  throw PelmException(operation.unexpected + MessageOf(failure), TransportError);
}

void ThrowUnlessStatus(const HttpResponse& response, bool (*accepted)(int status)) {
  // Reached only with a whole answer, so the error can be drawn from what the server said.
  if (!accepted(response.status)) throw Core::ServerError(response);
}

bool IsSuccess(int status) { return status >= 200 && status <= 299; }
// A 404 counts as done, so a score that is not there is no error for the caller. Other success
// codes, 200 among them, are not accepted.
bool IsDeleted(int status) { return status == 204 || status == 404; }

}  // namespace

std::string LeaderboardV2BaseUrl() { return Core::Constants::ApiUrl() + "/leaderboard/v2"; }
// Also the address for deleting; only the HTTP method differs. Fetching uses the v3 routes
// instead.
std::string ReportScoreUrl() { return LeaderboardV2BaseUrl() + "/reportscore/"; }
std::string LeaderboardV3BaseUrl() { return Core::Constants::ApiUrl() + "/leaderboard/v3"; }
std::string FetchLeaderboardUrl() { return LeaderboardV3BaseUrl() + "/getleaderboard/"; }

bool Ready() { return Core::PelmServices::Ready(); }

Task<UserScore> ReportScore(double score, std::string leaderboardId, CancellationToken cancellationToken) {
  return ReportScore(Json::Object({{"score", score}, {"leaderboard_identifier", std::move(leaderboardId)}}),
                     std::move(cancellationToken));
}

Task<UserScore> ReportScore(std::string score, std::string leaderboardId, CancellationToken cancellationToken) {
  // Text that reads as a number is sent as a JSON number: "12.5" becomes 12.5. Other text goes out
  // unchanged as a string.
  if (const std::optional<double> number = Text::ParseDouble(score)) {
    return ReportScore(*number, std::move(leaderboardId), std::move(cancellationToken));
  }
  return ReportScore(Json::Object({{"score", std::move(score)}, {"leaderboard_identifier", std::move(leaderboardId)}}),
                     std::move(cancellationToken));
}

// The payload is sent as it is, so a caller of this overload must supply the "score" and
// "leaderboard_identifier" fields that the other two fill in.
Task<UserScore> ReportScore(Json payload, CancellationToken cancellationToken) {
  const HttpResponse response = co_await Send(kReport, std::move(payload), std::move(cancellationToken));
  ThrowUnlessStatus(response, IsSuccess);
  co_return FromJsonText<UserScore>(response.body);
}

Task<> DeleteScore(std::string leaderboardId, CancellationToken cancellationToken) {
  const HttpResponse response =
      co_await Send(kDelete, Json::Object({{"leaderboard_identifier", leaderboardId}}), std::move(cancellationToken));
  ThrowUnlessStatus(response, IsDeleted);
}

Task<LeaderboardResponse> FetchLeaderboardAsync(std::string leaderboardId, int count, bool relative,
                                                CancellationToken cancellationToken,
                                                std::optional<std::string> iteration) {
  // The id is copied here, because it is needed again as the key of the cache.
  Json body = Json::Object({{"leaderboard_identifier", leaderboardId}, {"count", count}, {"relative", relative}});
  // Without an iteration the field is left out of the body altogether, not sent as null.
  if (iteration) body.Set("iteration", *iteration);
  const HttpResponse response = co_await Send(kFetch, std::move(body), std::move(cancellationToken));
  ThrowUnlessStatus(response, IsSuccess);
  // Read before it is cached: a body that cannot be parsed throws here and leaves the cached page
  // untouched.
  LeaderboardResponse page = FromJsonText<LeaderboardResponse>(response.body);
  // The raw text is stored, not the parsed page, and `relative` goes along with the id to tell the
  // two kinds of page apart.
  LeaderboardPrefs::SetCachedLeaderboardData(leaderboardId, response.body, relative);
  co_return page;
}

}  // namespace Brackenhold::Pelm::Leaderboard::Leaderboard
