// The backend's refusal of an economy request.
#pragma once

#include <string>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Economy {

/// What the backend says about each field of the request.
struct Errors {
  std::vector<std::string> balance;
  std::vector<std::string> name;
  std::vector<std::string> identifier;
  std::vector<std::string> amount;

  LURBIN_JSON(balance, name, identifier, amount)
};

struct EconomyError {
  std::string detail;
  Errors errors;

  /// The detail, then a line for each field.
  std::string GetFullErrorMessage() const;

  LURBIN_JSON(detail, errors)
};

/// The values are HTTP statuses.
enum class EconomyErrorCode {
  InsufficientBalanceOrOutOfRange = 422,
  ItemOrCurrencyNotFound = 404,
  InvalidRequest = 400,
  InternalError = 500
};
LURBIN_ENUM_NAMES(EconomyErrorCode, InsufficientBalanceOrOutOfRange, ItemOrCurrencyNotFound, InvalidRequest,
                  InternalError);

class EconomyException : public Core::PelmException {
 public:
  /// A status that has no code of its own counts as `InternalError`.
  EconomyException(const EconomyError& error, int status);

  EconomyError Error;
  Economy::EconomyErrorCode EconomyErrorCode;
};

}  // namespace Brackenhold::Pelm::Economy
