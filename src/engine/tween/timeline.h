// What stands behind a `Tween` handle: a stretch of time with its loops and callbacks. For the tween engine's own use.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/delegate.h"
#include "engine/core/ease.h"
#include "engine/tween/tween.h"

namespace Brackenhold::inline Engine {

struct Easing {
  Ease ease = Ease::Linear;
  float overshoot = kDefaultOvershoot;
  std::optional<Curve> curve;

  bool IsLinear() const { return !curve && ease == Ease::Linear; }
  float Evaluate(float t) const { return curve ? curve->Evaluate(t) : EvaluateEase(ease, t, overshoot); }
};

/// By itself it only lets time pass. Any callback may end it, so whoever calls it holds a reference meanwhile.
class Timeline {
 public:
  /// Sums of frame times fall a hair short of round durations; that must not cost a frame.
  static constexpr double kTolerance = 1e-5;

  Timeline(std::shared_ptr<const Life> target, double duration);
  virtual ~Timeline() = default;

  /// Makes `timeline` run from this frame on.
  static Tween Launch(std::shared_ptr<Timeline> timeline);
  /// All that were launched and not swept up yet, oldest first.
  static std::vector<std::shared_ptr<Timeline>>& Launched();

  bool IsLive() const { return !_ended && (!_target || _target->alive) && (!owner || owner->alive); }
  bool HasEnded() const { return _ended; }
  bool BelongsTo(const Life* life) const { return _target.get() == life || owner.get() == life; }
  double LoopDuration() const { return _duration; }
  double TotalDuration() const;
  double Elapsed() const { return _time.value_or(0); }
  /// Of its own time, before its time scale: how long until it next shows, calls or ends something. 0 while it plays.
  double TimeUntilItActs() const;
  /// Of its own time, from the moment last shown: how long it goes on showing nothing new. A plain timeline only
  /// lets time pass, so between its start and its end nothing needs a frame.
  virtual double QuietSeconds() const { return std::numeric_limits<double>::infinity(); }
  /// Swings back and forth for ever and calls nothing on the way, as a button's breath: a motion that goes nowhere.
  bool IsDecorativeLoop() const { return loops == Tween::kForever && loopKind == Loop::Yoyo && onUpdate.empty(); }

  void Advance(double seconds);
  /// Shows the moment `time` after the delay, forwards or backwards.
  void Seek(double time);
  /// Goes back to before the start, to be played again by a looping sequence.
  void Rewind();
  void Complete();
  void Kill();

  Easing easing;
  double delay = 0;
  int loops = 1;
  Loop loopKind = Loop::Restart;
  float timeScale = 1;
  bool unscaled = false;
  bool paused = false;
  /// A sequence runs it, and keeps it past its completion.
  bool isStep = false;
  /// Frame time a decorative loop has not shown yet: it moves in calm steps (`Tweens::kDecorativeStepSeconds`).
  double heldSeconds = 0;
  /// The frame in which it was launched (`Time::FrameCount`).
  std::int64_t launchFrame = 0;
  std::shared_ptr<const Life> owner;
  std::string id;
  std::vector<Callback> onStart;
  std::vector<Callback> onUpdate;
  std::vector<Callback> onComplete;
  std::vector<Callback> onEnd;

 protected:
  /// Once, before anything is shown.
  virtual void Begin() {}
  /// Shows the moment `position` of loop number `loop`.
  virtual void Show(int /*loop*/, double /*position*/) {}
  virtual void ShowStart() {}
  virtual void KillSteps() {}

  bool RunsBackwards(int loop) const { return loopKind == Loop::Yoyo && loop % 2 == 1; }

  double _duration;

 private:
  void ShowMoment(double time, bool atEnd);
  void Finish(bool completed);

  std::shared_ptr<const Life> _target;
  /// Time run so far, the delay included.
  double _clock = 0;
  /// The moment last shown.
  std::optional<double> _time;
  bool _begun = false;
  bool _ended = false;
};

}  // namespace Brackenhold::inline Engine
