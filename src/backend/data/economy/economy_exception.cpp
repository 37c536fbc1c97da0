/*
 * Turns a refusal's parsed body and HTTP status into an `EconomyException` with a readable message
 * and an error code.
 */
#include "backend/data/economy/economy_exception.h"

#include "engine/core/text.h"

namespace Brackenhold::Pelm::Economy {
namespace {

// 404 gives `ItemOrCurrencyNotFound`; a status without a member, such as 503, gives
// `InternalError`.
EconomyErrorCode CodeOf(int status) {
  const auto code = static_cast<EconomyErrorCode>(status);
  return IsEnumMember(code) ? code : EconomyErrorCode::InternalError;
}

}  // namespace

// Empty parts are skipped: the detail "Refused" with amount messages "too big" and "odd" gives
// "Refused", then "Amount: too big, odd" on the next line.
std::string EconomyError::GetFullErrorMessage() const {
  std::vector<std::string> lines;
  if (!detail.empty()) lines.push_back(detail);
  const auto add = [&lines](const std::string& label, const std::vector<std::string>& messages) {
    if (!messages.empty()) lines.push_back(label + ": " + Text::Join(messages, ", "));
  };
  add("Balance", errors.balance);
  add("Name", errors.name);
  add("Identifier", errors.identifier);
  add("Amount", errors.amount);
  return lines.empty() ? "Unknown Economy Error" : Text::Join(lines, "\n");
}

EconomyException::EconomyException(const EconomyError& error, int status)
    : PelmException(error.GetFullErrorMessage(), Core::PelmExceptionErrorCode::InvalidResponse),
      Error(error),
      EconomyErrorCode(CodeOf(status)) {}

}  // namespace Brackenhold::Pelm::Economy
