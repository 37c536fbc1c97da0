/*
 * Moves a timeline through its delay, loops and callbacks. Advance adds up scaled time and hands
 * what lies past the delay to Seek, which begins the timeline once, shows the moment and ends it
 * after its last loop; a sequence seeks and rewinds its steps directly. The moment last shown
 * tells a repeated seek from a new one, and _ended lets Finish run just once.
 */
#include "engine/tween/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/time.h"

namespace Brackenhold::inline Engine {
namespace {

PerRun<std::vector<std::shared_ptr<Timeline>>> launched;

void CallAll(const std::vector<Callback>& callbacks) {
  // By index: a callback may add another.
  for (std::size_t i = 0, count = callbacks.size(); i < count; ++i) Contain(callbacks[i]);
}

}  // namespace

Timeline::Timeline(std::shared_ptr<const Life> target, double duration)
    : _duration(std::max(0.0, duration)), _target(std::move(target)) {}

Tween Timeline::Launch(std::shared_ptr<Timeline> timeline) {
  timeline->launchFrame = Time::FrameCount();
  return Tween(launched->emplace_back(std::move(timeline)));
}

std::vector<std::shared_ptr<Timeline>>& Timeline::Launched() { return *launched; }

double Timeline::TotalDuration() const {
  if (_duration == 0) return 0;
  return loops == Tween::kForever ? std::numeric_limits<double>::infinity() : _duration * loops;
}

double Timeline::TimeUntilItActs() const {
  if (_clock + kTolerance < delay) return delay - _clock;
  if (!onUpdate.empty()) return 0;
  return std::max(0.0, std::min(QuietSeconds(), delay + TotalDuration() - _clock));
}

void Timeline::Advance(double seconds) {
  _clock += seconds * timeScale;
  if (_clock + kTolerance >= delay) Seek(_clock - delay);
}

void Timeline::Seek(double time) {
  const double total = TotalDuration();
  const bool atEnd = time + kTolerance >= total;
  time = atEnd ? total : std::max(0.0, time);
  if (!IsLive() || _time == time) return;
  _time = time;

  // Any callback may have ended this tween, or sent it to its end.
  const auto interrupted = [&] { return !IsLive() || _time != time; };
  // Rewind leaves _begun set, so a step replayed by a looping sequence keeps its start value and
  // does not call onStart again.
  if (!std::exchange(_begun, true)) {
    Begin();
    CallAll(onStart);
    if (interrupted()) return;
  }
  ShowMoment(time, atEnd);
  if (interrupted()) return;
  CallAll(onUpdate);
  if (!atEnd || interrupted()) return;
  // A step stays unended, to be rewound for the next loop; its onEnd waits for Kill.
  if (isStep) {
    CallAll(onComplete);
  } else {
    Finish(true);
  }
}

void Timeline::ShowMoment(double time, bool atEnd) {
  if (atEnd) {
    Show(std::max(0, loops - 1), _duration);
  } else {
    const double position = std::fmod(time, _duration);
    // With 2-second loops, time 5 leaves position 1 and loop 2. Rounding keeps a quotient a hair
    // below 2 from becoming 1.
    Show(static_cast<int>(std::lround((time - position) / _duration)), position);
  }
}

void Timeline::Rewind() {
  if (IsLive() && std::exchange(_time, std::nullopt)) ShowStart();
}

void Timeline::Complete() {
  // An endless tween of 2-second loops completed at 5 gets 3 loops and so ends at 6.
  if (loops == Tween::kForever) loops = _duration > 0 ? static_cast<int>(Elapsed() / _duration) + 1 : 1;
  if (std::isinf(_duration)) return Kill();  // A sequence with an endless step has no end to show.
  _time.reset();
  Seek(TotalDuration());
  Kill();  // A step would otherwise be played on by its sequence.
}

void Timeline::Kill() {
  if (!_ended) Finish(false);
}

void Timeline::Finish(bool completed) {
  // Set first, so that a callback which kills this tween again changes nothing.
  _ended = true;
  KillSteps();
  if (completed) CallAll(onComplete);
  CallAll(onEnd);
}

}  // namespace Brackenhold::inline Engine
