#include "backend/core/errors/failures.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Brackenhold::Pelm::Core {

Task<std::exception_ptr> FailureOf(AnyTask task) {
  if (task.IsRunning()) co_await WhenAny({task});
  co_return task.Error();
}

PelmExceptionErrorCode ErrorCodeOf(const std::exception_ptr& failure) { return AsPelmException(failure).ErrorCode; }

PelmException AsPelmException(const std::exception_ptr& failure) {
  if (const auto* error = FailureAs<PelmException>(failure)) return *error;
  return {MessageOf(failure), PelmExceptionErrorCode::Unknown, failure};
}

std::string TypeNameOf(const std::exception_ptr& failure) {
  const auto* error = FailureAs<std::exception>(failure);
  if (!error) return "Unknown";
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(typeid(*error).name(), nullptr, nullptr, nullptr), std::free);
  const std::string name = demangled ? demangled.get() : "Unknown";
  return name.substr(name.rfind(':') + 1);
}

}  // namespace Brackenhold::Pelm::Core
