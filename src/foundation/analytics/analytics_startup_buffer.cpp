/*
 * Queues calls until `Flush` replays them in order, then lets later ones through to their target.
 * `Send` asks `Hold` first, which decides under the lock whether the call is queued, dropped or
 * free to go.
 */
#include "foundation/analytics/analytics_startup_buffer.h"

#include <utility>

#include "engine/core/log.h"

namespace Brackenhold::inline Foundation {

bool AnalyticsStartupBuffer::Send(Report report, IAnalytics* target, std::string_view description) {
  // A held call gives false whether it was queued or dropped.
  if (!report || Hold(report, description)) return false;
  if (!target) {
    Log::Warning("[Analytics] Analytics not initialized; dropping {}.", Describe(description));
    return false;
  }
  report(*target);
  return true;
}

// Moves from `report` only when queueing it.
bool AnalyticsStartupBuffer::Hold(Report& report, std::string_view description) {
  std::unique_lock lock(_lock);
  if (_isFlushed) return false;
  if (std::ssize(_pending) < _capacity) {
    _pending.push_back({std::move(report), std::string(description)});
    const auto queued = _pending.size();
    lock.unlock();
    if (verboseLogging)
      Log::Info("[Analytics] Buffered {} while providers start up ({} queued).", Describe(description), queued);
  } else if (++_droppedCount == 1) {
    lock.unlock();
    Log::Warning(
        "[Analytics] Startup buffer full at {0} events. Dropping further events "
        "until the providers are ready; the earliest are kept.",
        _capacity);
  }
  return true;
}

int AnalyticsStartupBuffer::Flush(IAnalytics* target) {
  // Leaves the buffer holding, so a later flush with a target still delivers everything.
  if (!target) return 0;
  std::unique_lock lock(_lock);
  // Changed under the same lock that empties the queue, so no call can slip into a queue that
  // nobody will replay.
  _isFlushed = true;
  const std::vector<Entry> entries = std::exchange(_pending, {});
  lock.unlock();

  int delivered = 0;
  for (const auto& [report, description] : entries) {
    // Caught per entry, so one failing report does not cost the ones after it.
    try {
      report(*target);
      ++delivered;
      if (verboseLogging) Log::Info("[Analytics] Replayed buffered {}.", Describe(description));
    } catch (const std::exception& error) {
      Log::Warning("[Analytics] Buffered {} failed to send: {}", Describe(description), error.what());
    }
  }
  return delivered;
}

// Discards queued calls unsent and starts holding again.
void AnalyticsStartupBuffer::Reset() {
  const std::scoped_lock lock(_lock);
  _pending.clear();
  _droppedCount = 0;
  _isFlushed = false;
}

bool AnalyticsStartupBuffer::IsFlushed() const {
  const std::scoped_lock lock(_lock);
  return _isFlushed;
}

int AnalyticsStartupBuffer::PendingCount() const {
  const std::scoped_lock lock(_lock);
  return static_cast<int>(_pending.size());
}

int AnalyticsStartupBuffer::DroppedCount() const {
  const std::scoped_lock lock(_lock);
  return _droppedCount;
}

}  // namespace Brackenhold::inline Foundation
