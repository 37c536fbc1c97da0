// The failure of a registration or refresh request.
#pragma once

#include <optional>
#include <string_view>

#include "backend/core/errors/pelm_exception.h"
#include "backend/core/tokens/auth_failure_policy.h"
#include "engine/net/http_message.h"

namespace Brackenhold::Pelm::Core {

class AuthRequestException : public PelmException, public AuthFailure {
 public:
  static constexpr int MaxBodyInMessage = 300;

  /// `action` completes "while ...".
  static AuthRequestException From(const HttpResponse& response, AuthEndpoint endpoint, std::string_view action);
  static PelmExceptionErrorCode CodeFor(int status);

  AuthRequestException(const std::string& message, PelmExceptionErrorCode code, AuthFailure failure,
                       std::optional<double> retryAfterSeconds)
      : PelmException(message, code), AuthFailure(std::move(failure)), RetryAfterSeconds(retryAfterSeconds) {}

  std::optional<double> RetryAfterSeconds;
};

/// The first Retry-After in a failure and its inner failures.
std::optional<double> RetryAfterOf(const std::exception_ptr& failure);

}  // namespace Brackenhold::Pelm::Core
