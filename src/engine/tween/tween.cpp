/*
 * Carries out the calls made on a tween handle. The handle holds a weak reference, so Live yields
 * the timeline only while it has not ended, and With edits it and returns the handle for chaining.
 * Sequence calls go through WithSequence, which also demands a SequenceTimeline. Settings write
 * fields that the timeline reads later, whereas Kill and Complete act at once.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/tween/sequence_timeline.h"
#include "engine/tween/timeline.h"

namespace Brackenhold::inline Engine {
namespace {

/// A step that takes no time and only calls back.
std::shared_ptr<Timeline> CallbackStep(Callback callback) {
  auto step = std::make_shared<Timeline>(nullptr, 0);
  // Not onStart, which a step calls just once: onComplete runs again each time a looping sequence
  // has rewound the step and reaches it.
  step->onComplete.push_back(std::move(callback));
  return step;
}

}  // namespace

std::shared_ptr<Timeline> Tween::Live() const {
  auto timeline = _timeline.lock();
  return timeline && timeline->IsLive() ? timeline : nullptr;
}

template <class Edit>
Tween Tween::With(Edit edit) const {
  // The local reference keeps the timeline alive while the edit runs, even if a callback inside
  // Kill or Complete lets go of the others.
  if (const auto timeline = Live()) edit(*timeline);
  return *this;
}

template <class Edit>
Tween Tween::WithSequence(Edit edit) const {
  return With([&](Timeline& timeline) {
    auto* sequence = dynamic_cast<SequenceTimeline*>(&timeline);
    if (!sequence) throw std::logic_error("Only a sequence takes steps");
    edit(*sequence);
  });
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
  // Assigning the whole Easing also drops an earlier curve, which would otherwise win over the
  // ease.
  return With([&](Timeline& timeline) { timeline.easing = {ease, overshoot}; });
}

Tween Tween::SetEase(Curve curve) const {
  return With([&](Timeline& timeline) { timeline.easing.curve = std::move(curve); });
}

Tween Tween::SetDelay(float delay) const {
  return With([&](Timeline& timeline) { timeline.delay = std::max(0.0f, delay); });
}

Tween Tween::SetLoops(int count, Loop kind) const {
  return With([&](Timeline& timeline) {
    timeline.loops = count < 0 ? kForever : std::max(1, count);
    timeline.loopKind = kind;
  });
}

Tween Tween::SetUnscaled(bool unscaled) const {
  return With([&](Timeline& timeline) { timeline.unscaled = unscaled; });
}

Tween Tween::SetTimeScale(float scale) const {
  return With([&](Timeline& timeline) { timeline.timeScale = std::max(0.0f, scale); });
}

Tween Tween::SetOwner(const Object* owner) const {
  return With([&](Timeline& timeline) { timeline.owner = owner->GetLife(); });
}

Tween Tween::SetId(std::string id) const {
  return With([&](Timeline& timeline) { timeline.id = std::move(id); });
}

Tween Tween::OnStart(Callback callback) const {
  return With([&](Timeline& timeline) { timeline.onStart.push_back(std::move(callback)); });
}

Tween Tween::OnUpdate(Callback callback) const {
  return With([&](Timeline& timeline) { timeline.onUpdate.push_back(std::move(callback)); });
}

Tween Tween::OnComplete(Callback callback) const {
  return With([&](Timeline& timeline) { timeline.onComplete.push_back(std::move(callback)); });
}

Tween Tween::OnEnd(Callback callback) const {
  return With([&](Timeline& timeline) { timeline.onEnd.push_back(std::move(callback)); });
}

Tween Tween::Append(const Tween& step) const {
  // LoopDuration is the length of one loop: with steps up to second 2 and three loops, the new
  // step goes in at 2, not 6.
  WithSequence([&](SequenceTimeline& sequence) { sequence.Insert(sequence.LoopDuration(), step.Live()); });
  // An ended sequence takes no step, and the step would otherwise run on by itself.
  if (!IsActive()) step.Kill();
  return *this;
}

Tween Tween::Join(const Tween& step) const {
  // After a step with a delay of 0.5 was appended at 2, at normal speed, the joined step goes in
  // at 2.5, plus its own delay.
  WithSequence([&](SequenceTimeline& sequence) { sequence.Join(step.Live()); });
  if (!IsActive()) step.Kill();
  return *this;
}

Tween Tween::Insert(float at, const Tween& step) const {
  WithSequence([&](SequenceTimeline& sequence) { sequence.Insert(at, step.Live()); });
  if (!IsActive()) step.Kill();
  return *this;
}

Tween Tween::AppendInterval(float seconds) const {
  return WithSequence([&](SequenceTimeline& sequence) {
    sequence.Insert(sequence.LoopDuration(), std::make_shared<Timeline>(nullptr, seconds));
  });
}

Tween Tween::AppendCallback(Callback callback) const {
  return WithSequence(
      [&](SequenceTimeline& sequence) { sequence.Insert(sequence.LoopDuration(), CallbackStep(std::move(callback))); });
}

Tween Tween::InsertCallback(float at, Callback callback) const {
  return WithSequence([&](SequenceTimeline& sequence) { sequence.Insert(at, CallbackStep(std::move(callback))); });
}

Tween Tween::Pause() const {
  // Seek does not look at this flag, so a paused tween can still be completed, and a step's own
  // flag does not hold it back.
  return With([](Timeline& timeline) { timeline.paused = true; });
}

Tween Tween::Play() const {
  return With([](Timeline& timeline) { timeline.paused = false; });
}

void Tween::Kill() const {
  With([](Timeline& timeline) { timeline.Kill(); });
}

void Tween::Complete() const {
  With([](Timeline& timeline) { timeline.Complete(); });
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
  const auto timeline = Live();
  return timeline && !timeline->paused;
}

float Tween::Duration() const {
  const auto timeline = Live();
  // Endless loops give infinity. The time scale is not counted: 2 seconds at scale 2 still give 2,
  // though they pass in 1.
  return timeline ? static_cast<float>(timeline->TotalDuration()) : 0;
}

float Tween::Elapsed() const {
  const auto timeline = Live();
  return timeline ? static_cast<float>(timeline->Elapsed()) : 0;
}

Task<> Tween::Finished() const {
  const TaskSource<> source;
  if (IsActive()) {
    // Finish calls onEnd after a completion and a kill alike. An ended tween would not take the
    // callback, hence the immediate result below.
    OnEnd(Callback::Unowned([source] { source.SetResult(); }));
  } else {
    source.SetResult();
  }
  return source.GetTask();
}

}  // namespace Brackenhold::inline Engine
