/*
 * Moves the content node along the axes that scroll, within a range that RangeOf works out afresh
 * from the current layout. Pointer events place the content directly, and LateTick measures its
 * speed while a drag lasts. Once the finger lifts, LateTick hands that speed to Coast, which lets
 * the content glide, springs it back or stops it at an end. LateTick also compares positions
 * between frames, so movement by a drag, the wheel, a call or a coast is reported in one place.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/time.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr float kWheelStep = 180;
/// Rates are per second: that at which a fling slows, the spring pulls, and the measured speed follows the finger's.
constexpr float kFriction = 2.2f;
constexpr float kSpringRate = 18;
constexpr float kSpeedTrackingRate = 25;
// Below these two a coast snaps to rest. Decay alone only approaches zero, and LateTick would go
// on asking for frames.
constexpr float kRestingSpeed = 8;
constexpr float kRestingDistance = 0.5f;

/// How far the content follows a finger that is `excess` past the end: ever less, and never a whole `extent`.
float Stretch(float excess, float extent) {
  // With an extent of 1000, a pull of 100 shows as about 52 and one of 1000 as about 355.
  constexpr float kGive = 0.55f;
  return extent > 0 ? excess * kGive * extent / (extent + kGive * std::abs(excess)) : 0;
}

}  // namespace

float ScrollView::NormalizedPosition(Axis axis) const {
  const auto [min, max] = RangeOf(axis);
  if (min == max) return axis == kHorizontal ? 0 : 1;
  return (max - Content().Position()[axis]) / (max - min);
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
  Layout::RebuildNow(Content());
  const auto [min, max] = RangeOf(axis);
  MoveContent(axis, Lerp(max, min, position));
  _velocity[axis] = 0;
}

void ScrollView::ScrollToTop() { SetNormalizedPosition(kVertical, 1); }

void ScrollView::OnPotentialDrag(const PointerEvent& /*event*/) { StopMovement(); }

void ScrollView::OnDragBegin(const PointerEvent& event) {
  // Starting from the point before this event's delta lets the next OnDragMove count that delta
  // too, so the content doesn't lag behind the finger.
  _drag = {Viewport().WorldToLocal(event.position - event.delta), Content().Position()};
}

void ScrollView::OnDragMove(const PointerEvent& event) {
  if (!_drag) return;
  const Vec2 wanted = _drag->contentStart + Viewport().WorldToLocal(event.position) - _drag->fingerStart;
  for (const Axis axis : {kHorizontal, kVertical}) {
    if (!Scrolls(axis)) continue;
    const float inside = RangeOf(axis).Clamp(wanted[axis]);
    MoveContent(axis, inside + (_wiring.elastic ? Stretch(wanted[axis] - inside, Viewport().Size()[axis]) : 0));
  }
}

void ScrollView::OnDragEnd(const PointerEvent& /*event*/) {
  _drag.reset();
  if (!_wiring.inertia) StopMovement();
}

void ScrollView::OnWheel(float notches) {
  // A drag works out positions from its own start, so its next move would undo a wheel step.
  if (_drag || (!_wiring.vertical && !_wiring.horizontal)) return;
  const Axis axis = _wiring.vertical ? kVertical : kHorizontal;
  const float step = notches * (axis == kVertical ? -kWheelStep : kWheelStep);
  MoveContent(axis, RangeOf(axis).Clamp(Content().Position()[axis] + step));
  StopMovement();
}

void ScrollView::LateTick() {
  const float seconds = Time::UnscaledDelta();
  if (!_drag) {
    Layout::RebuildPending();  // The ends depend on the content's size.
    for (const Axis axis : {kHorizontal, kVertical}) {
      if (Scrolls(axis)) Coast(axis, seconds);
    }
  }
  const Vec2 moved = Content().Position() - std::exchange(_lastPosition, Content().Position());
  // The old speed keeps a share of exp(-25 * seconds), about 0.66 at 1/60 s, so one uneven frame
  // doesn't decide the fling.
  if (_drag && seconds > 0) _velocity = Lerp(moved / seconds, _velocity, std::exp(-kSpeedTrackingRate * seconds));
  if (moved != Vec2(0)) onScrolled.Raise();
  // Still coasting.
  if (!_drag && ((Scrolls(kHorizontal) && _velocity.x != 0) || (Scrolls(kVertical) && _velocity.y != 0))) WakeIn(0);
}

void ScrollView::OnDeactivated() {
  _drag.reset();
  StopMovement();
}

ScrollView::Range ScrollView::RangeOf(Axis axis) const {
  const Node& content = Content();
  const Rect view = Viewport().LocalRect();
  // Where the content's low edge would lie at position 0. Worked out without its position, it is the same every frame.
  const float anchor = Lerp(content.AnchorMin()[axis], content.AnchorMax()[axis], content.Pivot()[axis]);
  const float lowEdge = Lerp(view.min[axis], view.max[axis], anchor) + content.LocalRect().min[axis];
  const float showsLowEnd = view.min[axis] - lowEdge;
  const float hidden = content.Size()[axis] - view.Size()[axis];
  // A view from 0 to 600 with content 1000 high, anchored and pivoted at its top, gives a low edge
  // of -400 and a range of 0 to 400: at 0 the top shows, at 400 the bottom.
  if (hidden > 0) return {showsLowEnd - hidden, showsLowEnd};
  // Content that fits has one resting place, chosen by its pivot: 1 puts it at the high end, 0 at
  // the low end.
  const float resting = showsLowEnd - hidden * content.Pivot()[axis];
  return {resting, resting};
}

void ScrollView::MoveContent(Axis axis, float position) const {
  Vec2 moved = Content().Position();
  moved[axis] = position;
  Content().SetPosition(moved);
}

void ScrollView::Coast(Axis axis, float seconds) {
  const Range range = RangeOf(axis);
  float& speed = _velocity[axis];
  float position = Content().Position()[axis];
  const float end = range.Clamp(position);
  if (position != end && _wiring.elastic) {
    // A critically damped spring, solved exactly so that a long frame cannot make it swing.
    const float decay = std::exp(-kSpringRate * seconds);
    // From 100 past the end at rest, after 0.1 s: push is 180 and decay about 0.165, so about 46
    // remain and the speed is about -535.
    const float push = (speed + kSpringRate * (position - end)) * seconds;
    position = end + (position - end + push) * decay;
    speed = (speed - kSpringRate * push) * decay;
    if (std::abs(position - end) < kRestingDistance) {
      position = end;
      speed = 0;
    }
  } else {
    speed = std::abs(speed) < kRestingSpeed ? 0 : speed * std::exp(-kFriction * seconds);
    position += speed * seconds;
    if (!_wiring.elastic && position != range.Clamp(position)) {
      position = range.Clamp(position);
      speed = 0;
    }
  }
  MoveContent(axis, position);
}

}  // namespace Brackenhold::inline Engine
