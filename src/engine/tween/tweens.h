// Starts and finds tweens. Name what moves, then how:
//
//   Tweens::Scale(node).From(0).To(1, 0.3f).SetEase(Ease::OutBack).OnComplete({this, &View::OnShown});
//   Tweens::Sequence(this).Append(Tweens::Position(node).Punch({0, 22}, 0.3f, 2)).Join(Tweens::Alpha(label).To(0, 1));
//   co_await Tweens::Between(this, 0, coins, 0.5f, [this](int shown) { ShowCoins(shown); }).Finished();
#pragma once

#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/tween/tween.h"
#include "engine/tween/tween_property.h"

namespace Brackenhold::inline Engine {

class Graphic;
class Group;
class Node;
class Picture;
class Shape;

namespace Tweens {

TweenProperty Position(Node& node);
TweenProperty PositionX(Node& node);
TweenProperty PositionY(Node& node);
TweenProperty LocalPosition(Node& node);
TweenProperty WorldPosition(Node& node);
TweenProperty WorldPositionY(Node& node);
TweenProperty Scale(Node& node);
TweenProperty ScaleX(Node& node);
TweenProperty ScaleY(Node& node);
TweenProperty Rotation(Node& node);
TweenProperty Size(Node& node);
TweenProperty Height(Node& node);
TweenProperty SizeDelta(Node& node);
/// All four channels.
TweenProperty ColorOf(Graphic& graphic);
TweenProperty Alpha(Graphic& graphic);
TweenProperty OutlineColor(Shape& shape);
TweenProperty Opacity(Group& group);
TweenProperty FillAmount(Picture& picture);

/// Any number, `Vec2` or `Color`. The functions may capture whatever lives as long as `owner`.
template <class Get, class Set>
TweenProperty Of(const Object* owner, Get get, Set set) {
  using T = std::remove_cvref_t<std::invoke_result_t<Get&>>;
  return {*owner, [get]() -> TweenValue { return get(); }, [set](const TweenValue& value) { set(value.As<T>()); }};
}

/// Hands `set` the values from `start` to `end`, which are of the type of `end`.
template <class T, class Set>
Tween Between(const Object* owner, std::type_identity_t<T> start, T end, float duration, Set set) {
  return Of(owner, [start] { return start; }, std::move(set)).To(end, duration);
}

/// Empty at first. Left empty, it completes like any other.
Tween Sequence(const Object* owner);
Tween DelayedCall(const Object* owner, float delay, Callback callback);

// These find a tween by its target, its owner or its id. A step of a sequence is reached only through its sequence.

void Kill(const Object* targetOrOwner);
void Kill(std::string_view id);
void Complete(const Object* targetOrOwner);
void Complete(std::string_view id);
bool IsTweening(const Object* targetOrOwner);
bool IsTweening(std::string_view id);

/// A sequence counts as one.
int LiveCount();
/// A decorative loop (for ever back and forth, as a breath or a pulse) moves in steps this far apart, whatever the
/// frame rate: the Journey button's edge moves by a pixel a step at the most, so it looks as smooth, and while a
/// faster motion runs frames at the screen's rate, the loop's area is not redrawn every frame for a change too small
/// to see.
inline constexpr double kDecorativeStepSeconds = 1.0 / 15;
/// Real seconds until some tween next changes anything: 0 while one plays, infinite when none will. A decorative
/// loop that plays is next due at its next step, at most `decorativeLoopWait` from now.
double SecondsUntilAnyActs(double decorativeLoopWait = 0);

/// For the runtime.
void Step();

}  // namespace Tweens
}  // namespace Brackenhold::inline Engine
