// Holds the analytics calls that are made while the providers start, so that none from early in a session is lost.
#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/analytics/analytics_provider.h"

namespace Brackenhold::inline Foundation {

/// Keeps the earliest calls when it is full. After the flush it passes calls straight through.
class AnalyticsStartupBuffer {
 public:
  using Report = std::function<void(IAnalytics&)>;

  static constexpr int DefaultCapacity = 256;

  explicit AnalyticsStartupBuffer(int capacity = DefaultCapacity) : _capacity(std::max(capacity, 1)) {}

  /// Whether the call reached `target` now. Before the flush it is queued, whatever the target.
  bool Send(Report report, IAnalytics* target, std::string_view description);
  /// Replays the queue in order and gives the number of calls that did not fail. Does nothing without a target.
  int Flush(IAnalytics* target);
  void Reset();

  bool IsFlushed() const;
  int PendingCount() const;
  int DroppedCount() const;
  static std::string_view Describe(std::string_view description) {
    return description.empty() ? "an event" : description;
  }

  bool verboseLogging = false;

 private:
  struct Entry {
    Report report;
    std::string description;
  };

  /// False once the buffer is flushed; `report` is then left alone.
  bool Hold(Report& report, std::string_view description);

  /// Guards the bookkeeping only: reports run outside it and may send again.
  mutable std::mutex _lock;
  std::vector<Entry> _pending;
  int _capacity;
  int _droppedCount = 0;
  bool _isFlushed = false;
};

}  // namespace Brackenhold::inline Foundation
