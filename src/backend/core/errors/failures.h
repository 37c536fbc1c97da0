// Handling a failure as a value, since a coroutine cannot wait inside a catch block.
#pragma once

#include <exception>
#include <string>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/log.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core {

/// Waits for the task and gives its failure, or null.
Task<std::exception_ptr> FailureOf(AnyTask task);

/// The exception itself when it is a `T`, else null. It lives as long as `failure` does.
template <class T>
const T* FailureAs(const std::exception_ptr& failure) {
  try {
    if (failure) std::rethrow_exception(failure);
    return nullptr;
  } catch (const T& error) {
    return &error;
  } catch (...) {
    return nullptr;
  }
}

/// `Unknown` for anything but a `PelmException`.
PelmExceptionErrorCode ErrorCodeOf(const std::exception_ptr& failure);
/// A `PelmException` as it is; anything else with its message and the code `Unknown`.
PelmException AsPelmException(const std::exception_ptr& failure);
/// The name of the exception's class, without its namespaces.
std::string TypeNameOf(const std::exception_ptr& failure);

}  // namespace Brackenhold::Pelm::Core
