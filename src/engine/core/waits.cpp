#include "engine/core/waits.h"

#include <deque>

#include "engine/core/per_run.h"
#include "engine/core/time.h"

namespace Brackenhold::inline Engine {
namespace {

/// Keeps a delay of a whole number of frames from lasting one more through rounding.
constexpr double kTimeTolerance = 1e-6;

class WaitList {
 public:
  Task<> Add(std::function<bool()> isOver, CancellationToken token) {
    const auto state = std::make_shared<Detail::TaskResult<void>>();
    _waits.push_back({state, std::move(isOver), std::move(token)});
    return Task<>(state);
  }

  void Step() {
    // By index: a resumed task adds waits, which are first looked at in the next step.
    for (std::size_t index = 0, count = _waits.size(); index < count; ++index) Check(_waits[index]);
    std::erase_if(_waits, [](const Wait& wait) { return wait.state.expired(); });
  }

 private:
  struct Wait {
    std::weak_ptr<Detail::TaskState> state;
    std::function<bool()> isOver;
    CancellationToken token;
  };

  static void Check(Wait& wait) {
    const auto state = wait.state.lock();
    if (!state) return;
    try {
      wait.token.ThrowIfCanceled();
      if (!wait.isOver()) return;
    } catch (...) {
      state->error = std::current_exception();
    }
    wait.state.reset();
    state->Finish();
  }

  std::deque<Wait> _waits;
};

PerRun<WaitList> frameWaits;
PerRun<WaitList> endOfFrameWaits;

Task<> DelayOn(double (*clock)(), double end, CancellationToken token) {
  return frameWaits->Add(
      [clock, end, frame = Time::FrameCount()] {
        return Time::FrameCount() > frame && clock() >= end - kTimeTolerance;
      },
      std::move(token));
}

}  // namespace

Task<> NextFrame(CancellationToken token) { return Delay(0, std::move(token)); }

Task<> EndOfFrame() {
  return endOfFrameWaits->Add([] { return true; }, {});
}

Task<> Delay(double seconds, CancellationToken token) {
  return DelayOn(&Time::Elapsed, Time::Elapsed() + seconds, std::move(token));
}

Task<> DelayRealtime(double seconds, CancellationToken token) {
  return DelayOn(&Time::RealtimeSinceStartup, Time::RealtimeSinceStartup() + seconds, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
  if (!token.IsCanceled() && condition()) return {};
  return frameWaits->Add(std::move(condition), std::move(token));
}

void StepWaits() { frameWaits->Step(); }

void StepEndOfFrameWaits() { endOfFrameWaits->Step(); }

}  // namespace Brackenhold::inline Engine
