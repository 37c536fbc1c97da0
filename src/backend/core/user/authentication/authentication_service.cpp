#include "backend/core/user/authentication/authentication_service.h"

namespace Brackenhold::Pelm::Core::User::Authentication::AuthenticationService {

Task<std::vector<Notification>> GetNotificationsAsync() { co_return std::vector<Notification>{}; }

}  // namespace Brackenhold::Pelm::Core::User::Authentication::AuthenticationService
