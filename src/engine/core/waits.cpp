#include "engine/core/waits.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <set>

#include "engine/core/per_run.h"
#include "engine/core/room.h"
#include "engine/core/time.h"

namespace Brackenhold::inline Engine {
namespace {

/// Keeps a delay of a whole number of frames from lasting one more through rounding.
constexpr double kTimeTolerance = 1e-6;

/// When a delay ends, on the clock it reads.
struct Deadline {
  bool isScaled;
  double end;
  std::int64_t frame;

  double Now() const { return isScaled ? Time::Elapsed() : Time::RealtimeSinceStartup(); }
  bool IsOver() const { return Time::FrameCount() > frame && Now() >= end - kTimeTolerance; }

  double RealSecondsLeft() const {
    const double left = end - Now();
    // One begun in this frame ends in a later one, but no sooner than its time: a wait asked for again in every frame
    // that runs lets the loop wait for it.
    if (left <= kTimeTolerance) return 0;
    if (!isScaled) return left;
    if (Time::Scale() <= 0) return std::numeric_limits<double>::infinity();
    // The frame after the loop's sleep moves the scaled clock by all of it.
    return left / Time::Scale();
  }
};

class WaitList {
 public:
  /// `isAsked` for a condition, which only asking tells; a delay's end is told by its deadline.
  Task<> Add(std::function<bool()> isOver, CancellationToken token, std::optional<Deadline> deadline = {},
             bool isAsked = false) {
    const auto state = std::make_shared<Detail::TaskResult<void>>();
    _waits.push_back({state, std::move(isOver), std::move(token), deadline, isAsked});
    return Task<>(state);
  }

  bool HasConditions() const {
    return std::ranges::any_of(_waits, [](const Wait& wait) { return wait.isAsked && !wait.state.expired(); });
  }

  double SecondsUntilADeadline() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Wait& wait : _waits) {
      if (wait.deadline && !wait.state.expired()) soonest = std::min(soonest, wait.deadline->RealSecondsLeft());
    }
    return soonest;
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
    std::optional<Deadline> deadline;
    bool isAsked;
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

Task<> DelayOn(bool isScaled, double seconds, CancellationToken token) {
  Deadline deadline{.isScaled = isScaled, .end = 0, .frame = Time::FrameCount()};
  deadline.end = deadline.Now() + seconds;
  return frameWaits->Add([deadline] { return deadline.IsOver(); }, std::move(token), deadline);
}

/// A frame whose work has taken more than this so far has no room. A step of such work takes up to a millisecond, and
/// the frame's layout, drawing and saves come after it; begun later, it would make the frame one of the slowest of
/// the start.
constexpr double kSecondsLeavingRoom = 0.0005;
constexpr int kFramesWaitingForRoom = 30;
/// The last frame passed over so far: this one, or the next.
PerRun<std::int64_t> lastFrameWithoutRoom([]() -> std::int64_t { return -1; });
/// The last frame that took what came back.
PerRun<std::int64_t> lastFrameTakingWork([]() -> std::int64_t { return -1; });
/// The frame in which a step of such work last began. A frame has room for one: what a step takes is known only
/// once it has run, and two of a millisecond each, begun while the frame was young, made it one of the slowest.
PerRun<std::int64_t> frameOfLastStep([]() -> std::int64_t { return -1; });
/// The steps that wait for room, by when they began to wait: the room goes to the one that has waited longest, so
/// that work that takes step after step does not keep a single step of other work waiting.
PerRun<std::set<std::int64_t>> stepsWaiting;
PerRun<std::int64_t> stepsSoFar;

bool IsPassedOver() { return Time::FrameCount() <= *lastFrameWithoutRoom; }

void PassOverUntil(std::int64_t frame) { *lastFrameWithoutRoom = std::max(*lastFrameWithoutRoom, frame); }

/// A step's place among those that wait for room, held while it waits.
class PlaceInLine {
 public:
  PlaceInLine() : _number((*stepsSoFar)++) { stepsWaiting->insert(_number); }
  ~PlaceInLine() { stepsWaiting->erase(_number); }
  PlaceInLine(const PlaceInLine&) = delete;
  PlaceInLine& operator=(const PlaceInLine&) = delete;

  bool HasRoom() const {
    const std::int64_t frame = Time::FrameCount();
    return *stepsWaiting->begin() == _number && !IsPassedOver() && frame != *lastFrameTakingWork &&
           frame != *frameOfLastStep && Time::SecondsIntoFrame() <= kSecondsLeavingRoom;
  }

 private:
  std::int64_t _number;
};

}  // namespace

Task<> NextFrame(CancellationToken token) { return Delay(0, std::move(token)); }

Task<> NextFrameWithRoom() {
  const PlaceInLine place;
  co_await NextFrame();
  for (int waited = 0; waited < kFramesWaitingForRoom && !place.HasRoom(); ++waited) co_await NextFrame();
  *frameOfLastStep = Time::FrameCount();
}

Task<> NextFrameNotPassedOver() {
  co_await NextFrame();
  while (IsPassedOver()) co_await NextFrame();
}

void PassOverThisFrame() { PassOverUntil(Time::FrameCount()); }

void NoRoomInThisFrame() { *lastFrameTakingWork = Time::FrameCount(); }

void PassOverNextFrame() { PassOverUntil(Time::FrameCount() + 1); }

Task<> EndOfFrame() {
  return endOfFrameWaits->Add([] { return true; }, {});
}

Task<> Delay(double seconds, CancellationToken token) { return DelayOn(true, seconds, std::move(token)); }

Task<> DelayRealtime(double seconds, CancellationToken token) { return DelayOn(false, seconds, std::move(token)); }

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
  if (!token.IsCanceled() && condition()) return {};
  return frameWaits->Add(std::move(condition), std::move(token), {}, true);
}

Task<bool> WaitUntil(std::function<bool()> condition, double realSeconds, CancellationToken token) {
  if (!token.IsCanceled() && condition()) co_return true;
  if (realSeconds <= 0) co_return false;
  Deadline deadline{.isScaled = false, .end = 0, .frame = Time::FrameCount()};
  deadline.end = deadline.Now() + realSeconds;
  // The deadline is given to the list too, so that an idle loop wakes for it.
  const auto held = std::make_shared<bool>(false);
  co_await frameWaits->Add(
      [condition = std::move(condition), deadline, held] {
        *held = condition();
        return *held || deadline.IsOver();
      },
      std::move(token), deadline, true);
  co_return *held;
}

void StepWaits() { frameWaits->Step(); }

double SecondsUntilADelayEnds() { return frameWaits->SecondsUntilADeadline(); }

bool HasConditionsWaiting() { return frameWaits->HasConditions(); }

void StepEndOfFrameWaits() { endOfFrameWaits->Step(); }

}  // namespace Brackenhold::inline Engine
