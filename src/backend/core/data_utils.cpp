#include "backend/core/data_utils.h"

#include <algorithm>

#include "backend/core/errors/failures.h"
#include "backend/core/tokens/authenticate.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core {
namespace {

int TimeoutOf(const ApiRequest& request) {
  return request.timeoutSeconds > 0 ? request.timeoutSeconds : UserPrefs::RequestTimeout();
}

}  // namespace

HttpRequest ApiRequest::Build() const {
  HttpRequest request{.method = method,
                      .url = Constants::ApiUrl() + route,
                      .headers = {{"Accept", "application/json"}},
                      .body = body,
                      // Only ends a call while game time stands still; otherwise the path's time-out comes first.
                      .timeoutSeconds = 2.0 * std::max(TimeoutOf(*this), 1),
                      .maxBodyBytes = maxAnswerBytes};
  if (!body.empty()) request.headers.Set("Content-Type", "application/json");
  if (withAccessToken) request.headers.Set("Authorization", Authenticate::GetAuthorizationHeader());
  for (const auto& [name, value] : headers) request.headers.Set(name, value);
  return request;
}

namespace DataUtils {
namespace {

struct AttemptResult {
  HttpResponse response;
  bool TimedOut = false;
  AttemptOutcome Outcome = AttemptOutcome::Reached;
};

Task<AttemptResult> Attempt(HttpRequest request, int timeoutSeconds, bool ignoreTimeScale, CancellationToken token) {
  const HttpCall call(std::move(request));
  const Object whileWaiting;
  token.OnCanceled({&whileWaiting, [&call] { call.Abort(); }});

  const CancellationSource limit;
  const int seconds = std::max(timeoutSeconds, 1);
  co_await WhenAny(
      {call.Done(), ignoreTimeScale ? DelayRealtime(seconds, limit.Token()) : Delay(seconds, limit.Token())});
  limit.Cancel();

  AttemptResult attempt{.response = call.Response(), .TimedOut = !call.IsDone()};
  const HttpResponse& response = attempt.response;
  attempt.Outcome = HostFailover::Classify(response.result == HttpResult::ConnectionError, attempt.TimedOut,
                                           response.status, response.downloadedBytes, response.error);
  call.Abort();
  if (attempt.TimedOut) attempt.response = call.Response();
  co_return attempt;
}

/// Whether the request is to be sent again, to the route's new host.
bool Record(RequestRoute& route, AttemptOutcome outcome) {
  const bool again = route.Next(outcome, ApiHost::Offline(), ApiHost::Now());
  ApiHost::SaveIfChanged();
  return again;
}

std::optional<HttpRequest> BuildOn(const std::string& host, const RequestBuilder& build) {
  const ApiHost::Pin pin = ApiHost::PinTo(host);
  return build();
}

/// For a builder that does not follow the pin.
bool MoveToHost(HttpRequest& request, const std::string& host) {
  const std::optional<std::string> current = ApiHost::HostOf(request.url);
  if (!current) return false;
  const std::size_t start = Text::ToLower(request.url).find(*current, request.url.find("://") + 3);
  if (start == std::string::npos) return false;
  request.url.replace(start, current->size(), host);
  return true;
}

std::optional<HttpRequest> BuildAgain(const std::string& host, const RequestBuilder& build) {
  try {
    std::optional<HttpRequest> request = BuildOn(host, build);
    if (request && MoveToHost(*request, host)) return request;
  } catch (const std::exception&) {
    MyDebug::LogWarning("Pelm: could not build the request again ({})", TypeNameOf(std::current_exception()));
  }
  return std::nullopt;
}

/// Blanks a rejected access token, unless a refresh or a change of player has replaced it since it was sent.
void Finish(const HttpRequest& request, const HttpResponse& response) {
  std::optional<TokenData> tokens = UserPrefs::TokenData();
  if (response.status != 401 || !Text::Contains(response.body, "BAD_TOKEN") || !tokens) return;
  if (request.headers.Find("Authorization") != Authenticate::GetAuthorizationHeader()) return;
  tokens->Access.clear();
  UserPrefs::SetTokenData(tokens);
  MyDebug::Info("Server rejected access token (BAD_TOKEN). Invalidated locally; next call will refresh.");
}

PelmException TimeoutException(std::string_view url) {
  return {fmt::format("Request timed out (path: {})", PathOf(url)), PelmExceptionErrorCode::Timeout};
}

}  // namespace

Task<HttpResponse> SendWithFailover(RequestBuilder build, int timeoutSeconds, bool ignoreTimeScale,
                                    CancellationToken cancellationToken) {
  if (!build) throw std::invalid_argument("build");
  std::optional<HttpRequest> request = BuildOn(ApiHost::CurrentHost(), build);
  if (!request) throw std::invalid_argument("build: built no request");

  RequestRoute route = ApiHost::Route(request->url);
  for (;;) {
    AttemptResult attempt = co_await Attempt(*request, timeoutSeconds, ignoreTimeScale, cancellationToken);
    if (!cancellationToken.IsCanceled()) {
      if (auto next = Record(route, attempt.Outcome) ? BuildAgain(route.Host, build) : std::nullopt) {
        MyDebug::Verbose("Pelm: {} could not reach its host; trying the next", PathOf(request->url));
        request = std::move(next);
        continue;
      }
      if (attempt.TimedOut) throw TimeoutException(request->url);
    }
    Finish(*request, attempt.response);
    co_return std::move(attempt.response);
  }
}

Task<HttpResponse> Send(ApiRequest request, CancellationToken cancellationToken) {
  return SendWithFailover([request] { return request.Build(); }, TimeoutOf(request), request.ignoreTimeScale,
                          std::move(cancellationToken));
}

std::string PathOf(std::string_view url) {
  const std::optional<Url> parsed = Url::Parse(url);
  return parsed ? parsed->path : std::string(url);
}

}  // namespace DataUtils
}  // namespace Brackenhold::Pelm::Core
