/*
 * Turns getters and setters of nodes and graphics into tween properties, and finds, ends and
 * advances the tweens that run. The other functions share the one list from
 * `Timeline::Launched()`: the searches look through it, and `Step` advances what is in it and then
 * erases what has ended. `Step` spends the frame's delta, so it belongs in each frame once.
 * Between two steps the list can still hold timelines that are over or that became steps of a
 * sequence, which `Runs` filters out.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/tween/sequence_timeline.h"
#include "engine/tween/timeline.h"
#include "engine/ui/group.h"
#include "engine/ui/picture.h"
#include "engine/ui/shape.h"

namespace Brackenhold::inline Engine::Tweens {
namespace {

// Both lambdas hold the target by reference, so the target is also passed as the owner, whose life
// bounds the tween's.
template <auto Get, auto Set, class Target>
TweenProperty Accessors(Target& target) {
  return Of(&target, [&target] { return (target.*Get)(); }, [&target](auto value) { (target.*Set)(value); });
}

// The cast picks the overload that takes a `Vec2`; an `auto` template parameter cannot take an
// overloaded name.
constexpr auto kSetScale = static_cast<Node& (Node::*)(Vec2)>(&Node::SetScale);

template <auto Get, auto Set, int Axis>
TweenProperty OneAxis(Node& node) {
  // Reads the vector afresh at each write, so the other axis keeps whatever was last set there,
  // and tweens of X and Y can run side by side. At (3, 7), setting axis 0 to 5 writes (5, 7).
  const auto set = [&node](float value) {
    Vec2 vector = (node.*Get)();
    vector[Axis] = value;
    (node.*Set)(vector);
  };
  return Of(&node, [&node] { return (node.*Get)()[Axis]; }, set);
}

bool Runs(const Timeline& timeline) { return !timeline.isStep && timeline.IsLive(); }
// An empty id finds nothing; otherwise it would match every timeline whose id is empty.
bool Matches(const Timeline& timeline, std::string_view id) { return !id.empty() && timeline.id == id; }
bool Matches(const Timeline& timeline, const Object* object) {
  return object && timeline.BelongsTo(object->GetLife().get());
}

/// Leaves out the tweens that `visit` starts. Only `Step` shortens the list, so the indexes hold.
template <class Visit>
void ForEachLaunched(Visit visit) {
  // Goes by index because a launch inside `visit` can grow the list, which would invalidate
  // iterators.
  const auto& launched = Timeline::Launched();
  for (std::size_t i = 0, count = launched.size(); i < count; ++i) visit(*launched[i]);
}

template <class Key>
void ForEachMatch(Key key, void (Timeline::*action)()) {
  // Each timeline is tested only when its turn comes, so one that an earlier action has ended is
  // passed over.
  ForEachLaunched([&](Timeline& timeline) {
    if (Runs(timeline) && Matches(timeline, key)) (timeline.*action)();
  });
}

template <class Key>
bool AnyMatch(Key key) {
  return std::ranges::any_of(Timeline::Launched(),
                             [&](const auto& timeline) { return Runs(*timeline) && Matches(*timeline, key); });
}

// Catches per timeline, so that one failure does not keep the others from moving in this frame.
void Advance(Timeline& timeline, float seconds) {
  try {
    timeline.Advance(seconds);
  } catch (...) {
    // A getter or setter that throws would do so every frame.
    Log::Exception(std::current_exception());
    timeline.Kill();
  }
}

/// A decorative loop keeps the frames' time until a step of it is due.
void Play(Timeline& timeline, float seconds) {
  // At 60 frames a second a loop holds 1/60, 2/60 and 3/60 s, and at the fourth frame advances by
  // the whole 4/60 = 1/15 s. The tolerance keeps a rounding error in that sum from costing one
  // more frame.
  if (!timeline.IsDecorativeLoop()) return Advance(timeline, seconds);
  timeline.heldSeconds += seconds;
  if (timeline.heldSeconds + Timeline::kTolerance < kDecorativeStepSeconds) return;
  // Hands over all the held time, with what exceeds the step, so the loop does not fall behind.
  Advance(timeline, static_cast<float>(std::exchange(timeline.heldSeconds, 0)));
}

}  // namespace

TweenProperty Position(Node& node) { return Accessors<&Node::Position, &Node::SetPosition>(node); }
TweenProperty PositionX(Node& node) { return OneAxis<&Node::Position, &Node::SetPosition, 0>(node); }
TweenProperty PositionY(Node& node) { return OneAxis<&Node::Position, &Node::SetPosition, 1>(node); }
TweenProperty LocalPosition(Node& node) { return Accessors<&Node::LocalPosition, &Node::SetLocalPosition>(node); }
TweenProperty WorldPosition(Node& node) { return Accessors<&Node::WorldPosition, &Node::SetWorldPosition>(node); }
TweenProperty WorldPositionY(Node& node) { return OneAxis<&Node::WorldPosition, &Node::SetWorldPosition, 1>(node); }
TweenProperty Scale(Node& node) { return Accessors<&Node::Scale, kSetScale>(node); }
TweenProperty ScaleX(Node& node) { return OneAxis<&Node::Scale, kSetScale, 0>(node); }
TweenProperty ScaleY(Node& node) { return OneAxis<&Node::Scale, kSetScale, 1>(node); }
TweenProperty Rotation(Node& node) { return Accessors<&Node::Rotation, &Node::SetRotation>(node); }
TweenProperty Size(Node& node) { return Accessors<&Node::Size, &Node::SetSize>(node); }
TweenProperty Height(Node& node) { return OneAxis<&Node::Size, &Node::SetSize, 1>(node); }
TweenProperty SizeDelta(Node& node) { return Accessors<&Node::SizeDelta, &Node::SetSizeDelta>(node); }
TweenProperty ColorOf(Graphic& graphic) { return Accessors<&Graphic::GetColor, &Graphic::SetColor>(graphic); }
// Keeps the other three channels. `ColorOf` writes alpha as well, so the two overwrite each other
// when they run on one graphic together.
TweenProperty Alpha(Graphic& graphic) { return Accessors<&Graphic::Alpha, &Graphic::SetAlpha>(graphic); }
TweenProperty OutlineColor(Shape& shape) { return Accessors<&Shape::OutlineColor, &Shape::SetOutlineColor>(shape); }
TweenProperty Opacity(Group& group) { return Accessors<&Group::Opacity, &Group::SetOpacity>(group); }
TweenProperty FillAmount(Picture& picture) { return Accessors<&Picture::FillAmount, &Picture::SetFillAmount>(picture); }

// The owner is dereferenced here and in `DelayedCall`, so it must not be null.
Tween Sequence(const Object* owner) { return Timeline::Launch(std::make_shared<SequenceTimeline>(*owner)); }

// The wait is a timeline of its own, so it is found by its owner and counts in `LiveCount` like
// any tween.
Tween DelayedCall(const Object* owner, float delay, Callback callback) {
  return Timeline::Launch(std::make_shared<Timeline>(owner->GetLife(), delay)).OnComplete(std::move(callback));
}

void Kill(const Object* targetOrOwner) { ForEachMatch(targetOrOwner, &Timeline::Kill); }
void Kill(std::string_view id) { ForEachMatch(id, &Timeline::Kill); }
void Complete(const Object* targetOrOwner) { ForEachMatch(targetOrOwner, &Timeline::Complete); }
void Complete(std::string_view id) { ForEachMatch(id, &Timeline::Complete); }
bool IsTweening(const Object* targetOrOwner) { return AnyMatch(targetOrOwner); }
bool IsTweening(std::string_view id) { return AnyMatch(id); }

// Paused tweens count too.
int LiveCount() {
  return static_cast<int>(
      std::ranges::count_if(Timeline::Launched(), [](const auto& timeline) { return Runs(*timeline); }));
}

double SecondsUntilAnyActs(double decorativeLoopWait) {
  double soonest = std::numeric_limits<double>::infinity();
  for (const auto& timeline : Timeline::Launched()) {
    if (!Runs(*timeline) || timeline->paused) continue;
    // Timeline seconds per real second: with a rate of 2, something 3 s ahead on the timeline is
    // 1.5 real seconds away. A rate of 0 is skipped below, as that timeline stands still and the
    // division would fail.
    const double rate = timeline->timeScale * (timeline->unscaled ? 1 : Time::Scale());
    if (rate <= 0) continue;
    const double until = timeline->TimeUntilItActs() / rate;
    // The step wait applies only to a loop already in motion; one that still has time to wait
    // reports that time. At rate 1, with a wait of 0.066 s and 0.020 s held, the next step is due
    // in 0.046 s. The lower bound of 0 covers a loop that has held more than the wait.
    const bool stepDue = until == 0 && timeline->IsDecorativeLoop();
    soonest = std::min(soonest, stepDue ? std::max(0.0, decorativeLoopWait - timeline->heldSeconds / rate) : until);
  }
  return soonest;
}

void Step() {
  const float scaled = Time::Delta();
  const float unscaled = Time::UnscaledDelta();
  // One launched in this frame, by its input or its ticks, began after the time that the frame spans, which is the
  // whole wait of a still screen's loop: it starts with one frame's step at most, as it would at the screen's rate.
  const float firstStep = 1.0f / static_cast<float>(Screen::TargetFrameRate());
  ForEachLaunched([&](Timeline& timeline) {
    if (timeline.isStep) return;
    const float frame = timeline.unscaled ? unscaled : scaled;
    const bool launchedNow = timeline.launchFrame == Time::FrameCount();
    // With a frame of 0.5 s and a target of 60 frames a second, a tween launched now moves on by
    // 1/60 s and an older one by 0.5 s.
    if (timeline.IsLive() && !timeline.paused) Play(timeline, launchedNow ? std::min(frame, firstStep) : frame);
    if (!timeline.IsLive()) timeline.Kill();  // One whose target or owner is gone still owes its end callbacks.
  });
  // Erases only after the walk, whose indexes and references need the list to keep its entries.
  std::erase_if(Timeline::Launched(), [](const auto& timeline) { return timeline->isStep || timeline->HasEnded(); });
}

}  // namespace Brackenhold::inline Engine::Tweens
