// The player's messages from the backend, as the client's sign-in hands them on. The backend sends none yet: the
// list is always empty, and no call of the client raises `AuthenticationException`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/enum_names.h"
#include "engine/core/per_run.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::User::Authentication {

/// `CreatedAt` is the decimal text of a 64-bit integer.
struct Notification {
  std::string Message;
  std::string CaseId;
  std::string PlayerId;
  std::string ProjectId;
  std::string CreatedAt;
  std::string Id;
};

enum class AuthenticationErrorCode {
  ClientInvalidUserState = 100,
  ClientInvalidUser,
  ClientInvalidToken,
  ClientInvalidTokenState,
  ClientInvalidTokenExpired,
  EnvironmentMismatch,
  BannedUser,
};
LURBIN_ENUM_NAMES(AuthenticationErrorCode, ClientInvalidUserState, ClientInvalidUser, ClientInvalidToken,
                  ClientInvalidTokenState, ClientInvalidTokenExpired, EnvironmentMismatch, BannedUser);

/// A sign-in that the backend refused for this player, with what it has to tell the player.
class AuthenticationException : public PelmException {
 public:
  static constexpr int MinValue = 100;

  AuthenticationException(const std::string& message, std::vector<Notification> notifications,
                          AuthenticationErrorCode code)
      : PelmException(message, PelmExceptionErrorCode::Unknown),
        Notifications(std::move(notifications)),
        ErrorCode(code) {}

  std::vector<Notification> Notifications;
  AuthenticationErrorCode ErrorCode;
};

namespace AuthenticationService {

/// The creation time of the newest message, as decimal text; nothing sets it yet.
inline PerRun<std::optional<std::string>> LastNotificationDate;

Task<std::vector<Notification>> GetNotificationsAsync();

}  // namespace AuthenticationService
}  // namespace Brackenhold::Pelm::Core::User::Authentication
