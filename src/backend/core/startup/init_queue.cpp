/*
 * Keeps one task source for each waiting caller and settles it when the outcome is known. Join
 * hands out the task, and a caller who stops waiting gives the same task to Leave. The drains and
 * the expiry both take requests out of the list before they settle them, so a caller that reacts
 * by joining again lands in a clean list.
 */
#include "backend/core/startup/init_queue.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core {
namespace {

constexpr TimeSpan kMaxAge = TimeSpan::FromMinutes(5);

std::string_view NameOf(InitRequestType type) {
  switch (type) {
    case InitRequestType::Normal: return "Normal";
    case InitRequestType::ForceRefresh: return "ForceRefresh";
    case InitRequestType::UserChanged: return "UserChanged";
  }
  // Reached only by a value outside the enum.
  return "Normal";
}

}  // namespace

// The stored copy of the source and the local one share one outcome, so settling the queued copy
// later ends the task returned here.
Task<> InitQueue::Join() {
  const TaskSource<> source;
  if (Count() < MaxQueuedRequests) {
    _queuedInitRequests.push_back({source, InitRequestType::Normal, DateTime::UtcNow(), Random::Uuid().substr(0, 8)});
  } else {
    // With 200 waiting, the next caller gets a task that has already failed and never enters the
    // list. The error is a wait timeout, which the session does not count as a failed start.
    source.SetError(std::make_exception_ptr(InitWaitTimeoutException(
        fmt::format("Initialization queue capacity exceeded ({}). Please wait for retry.", MaxQueuedRequests))));
  }
  return source.GetTask();
}

// Finds nothing when the request was already drained, expired or refused, so it can be called
// after any outcome.
void InitQueue::Leave(const Task<>& place) {
  std::erase_if(_queuedInitRequests,
                [&](const QueuedInitRequest& request) { return request.source.GetTask() == place; });
}

void InitQueue::CompleteAll() {
  for (const QueuedInitRequest& request : DrainQueue("Pelm-Core: Completed {} queued requests successfully: [{}]")) {
    request.source.SetResult();
  }
}

void InitQueue::FailAll(const std::exception_ptr& failure) {
  for (const QueuedInitRequest& request : DrainQueue("Pelm-Core: Completed {} queued requests with exception: [{}]")) {
    request.source.SetError(failure);
  }
}

// Callers are settled as in FailAll; only the log line differs, telling a reset from a failed
// attempt.
void InitQueue::CompleteAndClearQueuedRequests(const std::exception_ptr& failure) {
  for (const QueuedInitRequest& request : DrainQueue("Pelm-Core: Completed {} queued requests due to reset: [{}]")) {
    request.source.SetError(failure);
  }
}

void InitQueue::CleanupExpiredRequests() {
  std::vector<QueuedInitRequest> expired;
  // Requests are only collected here. Settling one inside the predicate could let its caller join
  // and change the vector while it is being erased from.
  std::erase_if(_queuedInitRequests, [&, now = DateTime::UtcNow()](const QueuedInitRequest& request) {
    // A request aged exactly five minutes stays.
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
  if (_queuedInitRequests.empty()) return "No queued requests";
  std::map<InitRequestType, int> counts;
  for (const QueuedInitRequest& request : _queuedInitRequests) ++counts[request.RequestType];
  std::vector<std::string> groups;
  for (const auto& [type, count] : counts) groups.push_back(fmt::format("{}: {}", NameOf(type), count));
  // The front is the oldest, since Join appends and removals keep the order. Three requests, the
  // first 12.5 seconds old, read "Queued: 3 [Normal: 3], Oldest waiting: 12.5s".
  return fmt::format("Queued: {} [{}], Oldest waiting: {:.1f}s", Count(), Text::Join(groups, ", "),
                     (DateTime::UtcNow() - _queuedInitRequests.front().QueuedTime).TotalSeconds());
}

/// Empties the queue before anyone is answered, since an answered caller may join it again.
std::vector<InitQueue::QueuedInitRequest> InitQueue::DrainQueue(DrainLine line) {
  // The ids are gathered for the log line before the list is given away.
  std::vector<std::string> ids;
  for (const QueuedInitRequest& request : _queuedInitRequests) ids.push_back(request.RequestId);
  if (!ids.empty()) MyDebug::Verbose("{}", fmt::format(line, ids.size(), Text::Join(ids, ", ")));
  return std::exchange(_queuedInitRequests, {});
}

}  // namespace Brackenhold::Pelm::Core
