// Turns the backend client's values into those of the app's authentication.
#pragma once

#include "backend/core/authentication/known_exceptions.h"
#include "backend/core/authentication/user_info.h"
#include "backend/core/errors/pelm_exception.h"

namespace Brackenhold::Pelm::Core::Authentication::PelmTools {

KnownExceptions::AuthenticationKnownErrorCode ConvertPelmExceptionToKnownErrorCode(
    Pelm::Core::PelmExceptionErrorCode code);
/// From the backend's record of the player.
UserInfo GetUserInfoFromPelm();

}  // namespace Brackenhold::Pelm::Core::Authentication::PelmTools
