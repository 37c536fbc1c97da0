// A failure of the push module's requests, which says which of them failed.
#pragma once

#include "backend/core/errors/pelm_exception.h"

namespace Brackenhold::Pelm::Push::Data {

enum class PushOperation { Unknown = 0, Register = 1, Unregister = 2, Opened = 3 };

class PushException : public Core::PelmException {
 public:
  PushException(const std::string& message, PushOperation operation, Core::PelmExceptionErrorCode code)
      : Core::PelmException(message, code), Operation(operation) {}

  PushOperation Operation;
};

}  // namespace Brackenhold::Pelm::Push::Data
