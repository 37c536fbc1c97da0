#include "engine/tween/sequence_timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Brackenhold::inline Engine {
namespace {

constexpr double kBeforeStart = -1;

}  // namespace

void SequenceTimeline::Insert(double at, std::shared_ptr<Timeline> step) {
  if (!step) return;
  if (step->isStep || step.get() == this) throw std::logic_error("A tween can be a step of one other sequence only");
  step->isStep = true;

  const double speed = std::max<double>(step->timeScale, kTolerance);
  const double start = std::max(0.0, at) + step->delay / speed;
  const double end = start + step->TotalDuration() / speed;
  const auto unreached = _steps.begin() + static_cast<std::ptrdiff_t>(_reached);
  _steps.insert(std::ranges::upper_bound(unreached, _steps.end(), start + kTolerance, {}, &Step::start),
                {start, end, std::move(step)});
  _joinAt = start;
  _duration = std::max(_duration, end);
}

void SequenceTimeline::Join(std::shared_ptr<Timeline> step) {
  const double joinAt = _joinAt;
  Insert(joinAt, std::move(step));
  _joinAt = joinAt;
}

void SequenceTimeline::Show(int loop, double position) {
  // A long jump, as after hours away on the unscaled clock, passes over whole loops that would only repeat their steps
  // and callbacks, thousands of times in one frame. It goes on from two loops before the new one, which runs in the
  // same direction as the loop it leaves.
  if (const int passed = loop - _loop - 2; passed > 1) _loop += passed - passed % 2;
  while (_loop < loop && IsLive()) {
    if (!RunsBackwards(_loop)) PlayForwardTo(_duration);
    if (!RunsBackwards(++_loop)) PlayBackTo(kBeforeStart);
  }
  _loop = loop;
  if (RunsBackwards(loop)) position = _duration - position;
  if (!easing.IsLinear() && _duration > 0) {
    position = _duration * std::max(0.0f, easing.Evaluate(static_cast<float>(position / _duration)));
  }
  MoveTo(position);
}

void SequenceTimeline::ShowStart() {
  PlayBackTo(kBeforeStart);
  _loop = 0;
}

void SequenceTimeline::KillSteps() {
  for (const Step& step : _steps) step.timeline->Kill();
}

// Between its steps, as in a pause after a turn, a sequence shows nothing until the next step starts or the next loop
// begins. Eased or running backwards, its own time maps to its steps' in other ways, so it asks for every frame then.
double SequenceTimeline::QuietSeconds() const {
  if (!easing.IsLinear() || RunsBackwards(_loop)) return 0;
  const double at = std::max(_position, 0.0);
  double quiet = _duration - at;
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    const Step& step = _steps[i];
    if (i >= _reached) {
      quiet = std::min(quiet, step.start - at);
    } else if (step.end > at + kTolerance) {
      const Timeline& playing = *step.timeline;
      const bool showsNothing = std::isinf(playing.QuietSeconds()) && playing.onUpdate.empty();
      quiet = std::min(quiet, showsNothing ? step.end - at : 0.0);
    }
  }
  return std::max(0.0, quiet);
}

void SequenceTimeline::MoveTo(double position) {
  if (position < _position) {
    PlayBackTo(position);
  } else {
    PlayForwardTo(position);
  }
}

// Stops at every start and end on the way, so that each step and callback finds what the earlier ones left.
void SequenceTimeline::PlayForwardTo(double position) {
  do {
    _position = NextStop(position);
    for (std::size_t i = 0; i < _steps.size() && _steps[i].start <= _position + kTolerance && IsLive(); ++i) {
      _reached = std::max(_reached, i + 1);
      SeekStep(i);
    }
  } while (_position < position && IsLive());
}

void SequenceTimeline::PlayBackTo(double position) {
  _position = position;
  while (_reached > 0 && _steps[_reached - 1].start > position) _steps[--_reached].timeline->Rewind();
  for (std::size_t i = _reached; i-- > 0 && IsLive();) SeekStep(i);
}

double SequenceTimeline::NextStop(double limit) const {
  if (_reached < _steps.size()) limit = std::min(limit, std::max(_position, _steps[_reached].start));
  for (std::size_t i = 0; i < _reached; ++i) {
    if (_steps[i].end > _position) limit = std::min(limit, _steps[i].end);
  }
  return limit;
}

void SequenceTimeline::SeekStep(std::size_t index) const {
  const Step& step = _steps[index];
  Timeline& timeline = *step.timeline;
  timeline.Seek(_position + kTolerance >= step.end ? timeline.TotalDuration()
                                                   : (_position - step.start) * timeline.timeScale);
}

}  // namespace Brackenhold::inline Engine
