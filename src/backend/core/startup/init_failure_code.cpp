/*
 * Sorts a start-up failure by a chain of checks in which the first answer wins. The exception's
 * type is asked first, then the network, and the wording of the message last, so the phrase table
 * only matters for foreign exceptions raised while the network is reachable.
 */
#include "backend/core/startup/init_failure_code.h"

#include "backend/core/errors/failures.h"
#include "engine/core/text.h"
#include "engine/net/http.h"

namespace Brackenhold::Pelm::Core {
namespace {

using enum PelmExceptionErrorCode;

/// The first phrase that the message holds decides.
constexpr std::pair<std::string_view, PelmExceptionErrorCode> kPhrases[] = {
    {"timeout", Timeout},
    {"network", TransportError},
    {"connection", TransportError},
    {"unreachable", TransportError},
    {"service unavailable", ServiceUnavailable},
    {"temporarily unavailable", ServiceUnavailable},
    {"too many requests", TooManyRequests},
    {"rate limit", TooManyRequests},
    {"forbidden", Forbidden},
    {"access denied", Forbidden},
    {"not found", NotFound},
    {"conflict", Conflict},
    {"invalid token", InvalidToken},
    {"expired token", TokenExpired},
    {"token expired", TokenExpired},
    {"invalid request", InvalidRequest},
    {"bad request", InvalidRequest},
    {"config", MisConfiguration},
};

}  // namespace

PelmExceptionErrorCode DetermineInitializationFailureCode(const std::exception_ptr& failure, bool isReady) {
  if (!failure) return Unknown;
  if (const auto* error = FailureAs<PelmException>(failure)) return error->ErrorCode;
  if (FailureAs<OperationCanceled>(failure)) return Canceled;
  // Stands before the text search: with the network down, even a message that says "forbidden"
  // gives TransportError.
  if (!Http::IsReachable()) return TransportError;

  const std::string message = MessageOf(failure);
  // Row order matters: "Connection timeout" gives Timeout, because that row comes before
  // "connection".
  for (const auto& [phrase, code] : kPhrases) {
    if (Text::ContainsIgnoreCase(message, phrase)) return code;
  }
  // Unknown is left for a client that is ready.
  return isReady ? Unknown : NotReady;
}

}  // namespace Brackenhold::Pelm::Core
