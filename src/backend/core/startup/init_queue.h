// The callers who wait out a retry cool-down. They get the outcome of the next start attempt.
#pragma once

#include <fmt/format.h>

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

/// Only `Normal` requests wait here so far; the others name why a start was asked for in the status.
enum class InitRequestType { Normal = 0, ForceRefresh = 1, UserChanged = 2 };

class InitQueue {
 public:
  static constexpr int MaxQueuedRequests = 200;

  /// Fails at once when the queue is full.
  Task<> Join();
  void Leave(const Task<>& place);

  void CompleteAll();
  /// The next attempt failed.
  void FailAll(const std::exception_ptr& failure);
  /// The player changed or the client went away: nobody waits for the next attempt.
  void CompleteAndClearQueuedRequests(const std::exception_ptr& failure);
  /// Fails those who have waited five minutes, which they can while game time stands still.
  void CleanupExpiredRequests();

  int Count() const { return static_cast<int>(_queuedInitRequests.size()); }
  std::string Status() const;

 private:
  struct QueuedInitRequest {
    TaskSource<> source;
    InitRequestType RequestType = InitRequestType::Normal;
    DateTime QueuedTime;
    std::string RequestId;
  };

  /// The log line of a drain: the count, then the ids.
  using DrainLine = fmt::format_string<std::size_t, std::string>;
  std::vector<QueuedInitRequest> DrainQueue(DrainLine line);

  std::vector<QueuedInitRequest> _queuedInitRequests;
};

}  // namespace Brackenhold::Pelm::Core
