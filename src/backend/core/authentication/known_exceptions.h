// The error codes of the app's authentication, which reach the game through `AuthenticationManager::OnError`.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Pelm::Core::Authentication::KnownExceptions {

/// Up to 61 the numbers of the backend client's codes.
enum class AuthenticationKnownErrorCode {
  Unknown = 0,
  TransportError = 1,
  Timeout = 2,
  ServiceUnavailable = 3,
  ApiMissing = 4,
  RequestRejected = 5,
  TooManyRequests = 50,
  InvalidToken = 51,
  TokenExpired = 52,
  Forbidden = 53,
  NotFound = 54,
  InvalidRequest = 55,
  ProjectPolicyAccessDenied = 56,
  PlayerPolicyAccessDenied = 57,
  Conflict = 58,
  AnotherOngoingInstance = 59,
  InvalidResponse = 60,
  MisConfiguration = 61,
  BannedUser = 106,
  ClientInvalidUserState = 100,
  NotReady = 101,
  Canceled = 102,
};
LURBIN_ENUM_NAMES(AuthenticationKnownErrorCode, Unknown, TransportError, Timeout, ServiceUnavailable, ApiMissing,
                  RequestRejected, TooManyRequests, InvalidToken, TokenExpired, Forbidden, NotFound, InvalidRequest,
                  ProjectPolicyAccessDenied, PlayerPolicyAccessDenied, Conflict, AnotherOngoingInstance,
                  InvalidResponse, MisConfiguration, BannedUser, ClientInvalidUserState, NotReady, Canceled);

}  // namespace Brackenhold::Pelm::Core::Authentication::KnownExceptions
