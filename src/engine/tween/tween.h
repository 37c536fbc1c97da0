// The handle of a running animation: one value on its way, or a sequence of them. tweens.h starts them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/curve.h"
#include "engine/core/delegate.h"
#include "engine/core/ease.h"
#include "engine/core/task.h"

namespace Brackenhold::inline Engine {

class Timeline;

enum class Loop {
  Restart,
  /// Every second loop runs backwards; a sequence calls nothing back on the way.
  Yoyo,
  /// Each loop goes on from where the last one ended. Sequences restart instead.
  Incremental,
};

/// A tween runs by itself from the frame it was made in, whether or not anyone keeps the handle. It ends when it
/// completes, is killed, or its target or owner is gone. On an empty or ended handle every call does nothing.
/// Callbacks may start, kill and destroy anything. Times are seconds.
class Tween {
 public:
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(const std::shared_ptr<Timeline>& timeline) : _timeline(timeline) {}

  // Settings. Make them before the tween goes into a sequence.

  /// Unless set, a move is `OutQuad`; a sequence, punch, shake or jump is `Linear`.
  Tween SetEase(Ease ease, float overshoot = kDefaultOvershoot) const;
  Tween SetEase(Curve curve) const;
  /// Waited once, before the first loop.
  Tween SetDelay(float delay) const;
  Tween SetLoops(int count, Loop kind = Loop::Restart) const;
  /// Ignores the game's time scale.
  Tween SetUnscaled(bool unscaled = true) const;
  Tween SetTimeScale(float scale) const;
  /// The tween also ends with `owner`, and `Tweens::Kill(owner)` finds it.
  Tween SetOwner(const Object* owner) const;
  /// A name for `Tweens::Kill` and `Tweens::IsTweening`.
  Tween SetId(std::string id) const;

  // Callbacks. Each call adds one more; none runs inside the call that adds it.

  /// Once, after the delay.
  Tween OnStart(Callback callback) const;
  Tween OnUpdate(Callback callback) const;
  Tween OnComplete(Callback callback) const;
  /// However the tween ends: after `OnComplete`, or when it is killed.
  Tween OnEnd(Callback callback) const;

  // For sequences. A step belongs to its sequence, which runs, pauses and kills it; a step whose target is gone
  // is passed over. A long frame plays every step and callback that it passes, in order.

  Tween Append(const Tween& step) const;
  /// Starts `step` together with what was last appended or inserted.
  Tween Join(const Tween& step) const;
  Tween Insert(float at, const Tween& step) const;
  Tween AppendInterval(float seconds) const;
  Tween AppendCallback(Callback callback) const;
  Tween InsertCallback(float at, Callback callback) const;

  // Control.

  Tween Pause() const;
  Tween Play() const;
  /// Leaves the value where it stands, without `OnComplete`.
  void Kill() const;
  /// Jumps to the end inside this call, with every callback on the way. An endless tween finishes its loop.
  void Complete() const;

  /// Not ended yet; it may be paused or in its delay.
  bool IsActive() const;
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }
  /// Of all loops, without the tween's own delay. Both are 0 once it has ended.
  float Duration() const;
  float Elapsed() const;

  /// For `co_await`: done once the tween has ended in any way.
  Task<> Finished() const;

  bool operator==(const Tween& other) const {
    return !_timeline.owner_before(other._timeline) && !other._timeline.owner_before(_timeline);
  }

 private:
  /// Null once the tween has ended.
  std::shared_ptr<Timeline> Live() const;
  template <class Edit>
  Tween With(Edit edit) const;
  template <class Edit>
  Tween WithSequence(Edit edit) const;

  std::weak_ptr<Timeline> _timeline;
};

}  // namespace Brackenhold::inline Engine
