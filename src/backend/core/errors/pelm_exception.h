// How the backend client reports every failure: a message for logs and a code for callers.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/enum_names.h"

namespace Brackenhold::Pelm::Core {

enum class PelmExceptionErrorCode {
  Unknown = 0,
  TransportError,
  Timeout,
  ServiceUnavailable,
  ApiMissing,
  RequestRejected,

  TooManyRequests = 50,
  InvalidToken,
  TokenExpired,
  Forbidden,
  NotFound,
  InvalidRequest,
  ProjectPolicyAccessDenied,
  PlayerPolicyAccessDenied,
  Conflict,
  AnotherOngoingInstance,
  InvalidResponse,
  MisConfiguration,
  Canceled,
  NotReady,
};
LURBIN_ENUM_NAMES(PelmExceptionErrorCode, Unknown, TransportError, Timeout, ServiceUnavailable, ApiMissing,
                  RequestRejected, TooManyRequests, InvalidToken, TokenExpired, Forbidden, NotFound, InvalidRequest,
                  ProjectPolicyAccessDenied, PlayerPolicyAccessDenied, Conflict, AnotherOngoingInstance,
                  InvalidResponse, MisConfiguration, Canceled, NotReady);

class PelmException : public std::runtime_error {
 public:
  PelmException(const std::string& message, PelmExceptionErrorCode code, std::exception_ptr inner = nullptr)
      : std::runtime_error(message), ErrorCode(code), InnerException(std::move(inner)) {}

  PelmExceptionErrorCode ErrorCode;
  std::exception_ptr InnerException;
};

/// Tells an empty slot from other failures.
class PelmNotFoundException : public PelmException {
 public:
  explicit PelmNotFoundException(const std::string& message)
      : PelmException(message, PelmExceptionErrorCode::NotFound) {}
};

class ServicesInitializationException : public PelmException {
 public:
  explicit ServicesInitializationException(const std::string& message)
      : PelmException(message, PelmExceptionErrorCode::Unknown) {}
};

}  // namespace Brackenhold::Pelm::Core
