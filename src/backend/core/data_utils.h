// The one path that every backend request takes.
//
//   const HttpResponse answer = co_await DataUtils::Send({.method = "POST", .route = "/economy/", .body =
//   json.Dump()}); if (!answer.IsOk()) throw ServerError(answer);
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/core/hosts/api_host.h"
#include "engine/core/task.h"
#include "engine/net/http_message.h"
#include "foundation/build_data/build_data.h"

namespace Brackenhold::Pelm::Core {

/// The usual request: JSON both ways, with the player's access token.
struct ApiRequest {
  /// For the current host and the access token of this moment.
  HttpRequest Build() const;

  std::string method = "GET";
  /// What follows the API's base URL, such as "/users/"; a query must be escaped.
  std::string route;
  std::string body;
  /// Added to the usual headers, or put in their place.
  HttpHeaders headers;
  bool withAccessToken = true;
  /// Far above any answer of the API: a larger one fails instead of being kept, or cached, whole.
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{1} << 20;

  /// For each host tried; 0 takes `UserPrefs::RequestTimeout`.
  int timeoutSeconds = 0;
  bool ignoreTimeScale = false;
  std::size_t maxAnswerBytes = kMaxAnswerBytes;
};

namespace DataUtils {

/// Makes a new request on `Constants::ApiUrl()`. It is called again for each further host.
using RequestBuilder = std::function<std::optional<HttpRequest>()>;

/// Sends to the current host, and to the next only when the request certainly never arrived. Gives the last answer,
/// which may be a connection error or, after a cancellation, an aborted one. A time-out throws a `PelmException`.
Task<HttpResponse> SendWithFailover(RequestBuilder build, int timeoutSeconds, bool ignoreTimeScale = false,
                                    CancellationToken cancellationToken = {});
Task<HttpResponse> Send(ApiRequest request, CancellationToken cancellationToken = {});

/// The path of an absolute URL; anything else as it is.
std::string PathOf(std::string_view url);

inline Constants::RegionSettings GetSettingsForTimeZone() { return {.ApiUrl = Constants::ApiUrl()}; }

using BuildDataUtils::GetBuildDate;
using BuildDataUtils::GetScriptingBackend;
using BuildDataUtils::GetUserBuildNumber;

}  // namespace DataUtils
}  // namespace Brackenhold::Pelm::Core
