// Reading and quoting the answers that report a failure.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "backend/core/errors/pelm_exception.h"
#include "engine/net/http_message.h"

namespace Brackenhold::Pelm::Core {

/// What the backend itself says about a failure, as against a proxy in front of it.
struct ErrorBody {
  /// None unless the content type is JSON and the body an object with a "detail" or a "code".
  static std::optional<ErrorBody> Read(std::string_view contentType, std::string_view body);

  /// What of a JSON body a message quotes, in UTF-16 units. A message goes to the log and to analytics, and an
  /// answer may be a megabyte long.
  static constexpr int kMaxQuotedLength = 200;

  /// JSON as it is, anything else by its length only: a proxy's error page never reaches a message.
  static std::string Redact(std::string_view body);
  /// The form of a body that may go into a message: the start of what `Redact` keeps.
  static std::string ForMessage(std::string_view body);

  std::optional<std::string> detail;
  std::optional<std::string> code;
};

/// The code for an answer that a module could not use. For a 2xx status that means its body.
PelmExceptionErrorCode StandardErrorCode(int status, bool mapsNotFound = false);

/// "NotFound" for 404; the number for a status without a standard name.
std::string HttpStatusName(int status);

/// Whether a whole answer came, of any status: not when none came, it broke off or it could not be kept.
bool IsWholeAnswer(const HttpResponse& response);
/// How a call fails that got no whole answer: a `TransportError` in the transport's words. What came of it is no
/// status or body of the server's, to be read or quoted.
PelmException NoAnswer(const HttpResponse& response);
/// The response, when it is a whole answer; else it throws `NoAnswer`.
HttpResponse RequireWholeAnswer(HttpResponse response);

/// How the older calls report any status outside 2xx: a `TransportError` that names the status and quotes the body.
PelmException ServerError(const HttpResponse& response);

}  // namespace Brackenhold::Pelm::Core
