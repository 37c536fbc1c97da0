// Lets many callers share one call in flight, and its result for a while after.
#pragma once

#include <optional>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Economy {

/// A call takes a ticket when it starts. After `Invalidate` an older call still answers those who wait for it, but
/// is not handed out again and its result is not kept.
template <class Result>
class SharedCall {
 public:
  explicit SharedCall(TimeSpan freshFor) : _freshFor(freshFor) {}

  /// A result from the future, after the clock was set back, is not fresh.
  const Result* TryGetFresh(DateTime now) const {
    return _result && now >= _resultAt && now - _resultAt < _freshFor ? &*_result : nullptr;
  }

  /// Empty unless a call with the current ticket is running.
  Task<Result> TryGetPending() const { return _pending.IsRunning() ? _pending : Task<Result>(); }

  int NextTicket() const { return _generation; }
  bool IsCurrent(int ticket) const { return ticket == _generation; }
  void Start(Task<Result> pending) { _pending = std::move(pending); }

  void Succeeded(int ticket, Result result, DateTime now) {
    if (!IsCurrent(ticket)) return;
    _result = std::move(result);
    _resultAt = now;
  }

  void Invalidate() {
    ++_generation;
    _result.reset();
    _pending = {};
  }

 private:
  TimeSpan _freshFor;
  int _generation = 0;
  Task<Result> _pending;
  std::optional<Result> _result;
  DateTime _resultAt;
};

}  // namespace Brackenhold::Pelm::Economy
