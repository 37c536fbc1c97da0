// Gives any failure of the start-up an error code.
#pragma once

#include <exception>

#include "backend/core/errors/pelm_exception.h"

namespace Brackenhold::Pelm::Core {

/// A `PelmException` has its own; for others it is guessed from their type, the network and their message.
PelmExceptionErrorCode DetermineInitializationFailureCode(const std::exception_ptr& failure, bool isReady);

}  // namespace Brackenhold::Pelm::Core
