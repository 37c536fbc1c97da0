/*
 * Turns a failed HTTP response into an exception that carries both a readable message and the
 * facts AuthFailurePolicy judges by. The error code is for callers, while the status, content type
 * and body are for the policy. RetryAfterOf later finds the server's requested wait again, even
 * when the exception has been wrapped.
 */
#include "backend/core/tokens/auth_request_exception.h"

#include <fmt/format.h>

#include "backend/core/errors/failures.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Core {

AuthRequestException AuthRequestException::From(const HttpResponse& response, AuthEndpoint endpoint,
                                                std::string_view action) {
  const auto retryAfter =
      AuthBackoff::ParseRetryAfter(response.headers.Find("Retry-After").value_or(""), DateTime::UtcNow());
  // No usable answer came, so the failure keeps status 0, which matches none of the policy's
  // refusals; the response's own status appears only in the message.
  if (response.result != HttpResult::ProtocolError) {
    return {fmt::format("{} while {}: Request failed: {} (Code: {})",
                        response.result == HttpResult::ConnectionError ? "Network error" : "Unexpected error", action,
                        response.error.empty() ? "Unknown error" : response.error, response.status),
            PelmExceptionErrorCode::TransportError,
            {.Endpoint = endpoint},
            retryAfter};
  }

  std::string quoted = Text::Utf16Prefix(response.body, MaxBodyInMessage);
  // The dots mark a cut body. Only the message is shortened: the failure below takes the full
  // body, because the policy has to parse it.
  if (quoted.size() < response.body.size()) quoted += "...";
  if (quoted.empty()) quoted = "No response content";
  return {fmt::format("Server returned error {} while {}: {}", response.status, action, quoted),
          CodeFor(response.status),
          {endpoint, response.status, response.headers.Find("Content-Type").value_or(""), response.body},
          retryAfter};
}

PelmExceptionErrorCode AuthRequestException::CodeFor(int status) {
  using enum PelmExceptionErrorCode;
  switch (status) {
    case 400: return InvalidRequest;
    case 401: return InvalidToken;
    case 403: return Forbidden;
    case 429: return TooManyRequests;
    // 503 becomes ServiceUnavailable, while 404 becomes TransportError.
    default: return status >= 500 && status <= 599 ? ServiceUnavailable : TransportError;
  }
}

std::optional<double> RetryAfterOf(const std::exception_ptr& failure) {
  // Tested first because this type is a PelmException too. The search ends here even if the
  // refusal holds no wait; otherwise it follows InnerException inwards.
  if (const auto* refusal = FailureAs<AuthRequestException>(failure)) return refusal->RetryAfterSeconds;
  const auto* error = FailureAs<PelmException>(failure);
  return error ? RetryAfterOf(error->InnerException) : std::nullopt;
}

}  // namespace Brackenhold::Pelm::Core
