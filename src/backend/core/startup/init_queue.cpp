#include "backend/core/startup/init_queue.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core {
namespace {

constexpr TimeSpan kMaxAge = TimeSpan::FromMinutes(5);

}  // namespace

Task<> InitQueue::Join() {
  const TaskSource<> source;
  if (Count() < MaxQueuedRequests) {
    _requests.push_back({source, DateTime::UtcNow(), Random::Uuid().substr(0, 8)});
  } else {
    source.SetError(std::make_exception_ptr(InitWaitTimeoutException(
        fmt::format("Initialization queue capacity exceeded ({}). Please wait for retry.", MaxQueuedRequests))));
  }
  return source.GetTask();
}

void InitQueue::Leave(const Task<>& place) {
  std::erase_if(_requests, [&](const QueuedInitRequest& request) { return request.source.GetTask() == place; });
}

void InitQueue::CompleteAll() {
  for (const QueuedInitRequest& request : DrainQueue("successfully")) request.source.SetResult();
}

void InitQueue::FailAll(const std::exception_ptr& failure, std::string_view cause) {
  for (const QueuedInitRequest& request : DrainQueue(cause)) request.source.SetError(failure);
}

void InitQueue::CleanupExpiredRequests() {
  std::vector<QueuedInitRequest> expired;
  std::erase_if(_requests, [&, now = DateTime::UtcNow()](const QueuedInitRequest& request) {
    if (now - request.QueuedTime <= kMaxAge) return false;
    expired.push_back(request);
    return true;
  });
  for (const QueuedInitRequest& request : expired) {
    request.source.SetError(std::make_exception_ptr(InitWaitTimeoutException(
        fmt::format("Initialization request expired after 5 minutes (ID: {})", request.RequestId))));
  }
  if (!expired.empty()) MyDebug::Info("Pelm-Core: Cleaned up expired initialization requests");
}

std::string InitQueue::Status() const {
  if (_requests.empty()) return "No queued requests";
  return fmt::format("Queued: {0} [Normal: {0}], Oldest waiting: {1:.1f}s", Count(),
                     (DateTime::UtcNow() - _requests.front().QueuedTime).TotalSeconds());
}

/// Empties the queue before anyone is answered, since an answered caller may join it again.
std::vector<InitQueue::QueuedInitRequest> InitQueue::DrainQueue(std::string_view cause) {
  std::vector<std::string> ids;
  for (const QueuedInitRequest& request : _requests) ids.push_back(request.RequestId);
  if (!ids.empty()) {
    MyDebug::Verbose("Pelm-Core: Completed {} queued requests {}: [{}]", ids.size(), cause, Text::Join(ids, ", "));
  }
  return std::exchange(_requests, {});
}

}  // namespace Brackenhold::Pelm::Core
