// The callers who wait out a retry cool-down. They get the outcome of the next start attempt.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/date_time.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core {

/// A caller gave up waiting for a start that was not its own. That says nothing about the start.
class InitWaitTimeoutException : public PelmException {
 public:
  explicit InitWaitTimeoutException(const std::string& message)
      : PelmException(message, PelmExceptionErrorCode::Timeout) {}
};

class InitQueue {
 public:
  static constexpr int MaxQueuedRequests = 200;

  /// Fails at once when the queue is full.
  Task<> Join();
  void Leave(const Task<>& place);

  void CompleteAll();
  /// `cause` is for the log.
  void FailAll(const std::exception_ptr& failure, std::string_view cause);
  /// Fails those who have waited five minutes, which they can while game time stands still.
  void CleanupExpiredRequests();

  int Count() const { return static_cast<int>(_requests.size()); }
  std::string Status() const;

 private:
  struct QueuedInitRequest {
    TaskSource<> source;
    DateTime QueuedTime;
    std::string RequestId;
  };

  std::vector<QueuedInitRequest> DrainQueue(std::string_view cause);

  std::vector<QueuedInitRequest> _requests;
};

}  // namespace Brackenhold::Pelm::Core
