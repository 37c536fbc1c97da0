#include "engine/ui/touch.h"

#include <utility>

#include "engine/ui/hit_test.h"

namespace Brackenhold::inline Engine {

Touch::Touch(Vec2 position) : _event{.position = position, .pressPosition = position} {
  Node* hit = HitTest(position);
  _under = _pressed = Receivers<PointerHandler>::Nearest(hit);
  if (_pressed) _pressedSpot = _pressed.GetNode()->WorldToLocal(position);
  _draggable = Receivers<DragHandler>::Nearest(hit);
  _pressed.Send(&PointerHandler::OnPointerPressed, _event);
  _draggable.Send(&DragHandler::OnPotentialDrag, _event);
}

void Touch::MoveTo(Vec2 position) {
  if (position == _event.position) return;
  _event.delta = position - std::exchange(_event.position, position);
  LetGoOfWhatHasGone();
  TrackNodeUnderFinger();
  if (_draggable && glm::distance(position, _event.pressPosition) >= kDragThreshold) BeginDrag();
  _dragged.Send(&DragHandler::OnDragMove, _event);
}

// A tap whose button moved from under a finger that stayed still, as a page moves that makes room for a message
// coming or going, still taps that button: the player aimed at it, not at the place it left. One that something
// else now covers does not.
void Touch::Lift() {
  TrackNodeUnderFinger();
  const bool clicks = _canClick && (_pressed.GetNode() == _under.GetNode() || PressedNodeFollowedTheFinger());
  Receivers<PointerHandler> clicked = clicks ? _pressed : Receivers<PointerHandler>();
  _pressed.SendLast(&PointerHandler::OnPointerReleased, _event);
  clicked.Send(&PointerHandler::OnPointerClicked, _event);
  Cancel();
}

bool Touch::PressedNodeFollowedTheFinger() const {
  const Node* pressed = _pressed.GetNode();
  if (!pressed || glm::distance(_event.position, _event.pressPosition) >= kDragThreshold) return false;
  return Receivers<PointerHandler>::Nearest(HitTest(pressed->LocalToWorld(_pressedSpot))).GetNode() == pressed;
}

void Touch::Cancel() {
  _pressed.SendLast(&PointerHandler::OnPointerReleased, _event);
  _dragged.SendLast(&DragHandler::OnDragEnd, _event);
  _under.SendLast(&PointerHandler::OnPointerLeft, _event);
}

void Touch::LetGoOfWhatHasGone() {
  if (_pressed.HaveGone()) _pressed.SendLast(&PointerHandler::OnPointerReleased, _event);
  if (_dragged.HaveGone()) _dragged.SendLast(&DragHandler::OnDragEnd, _event);
  if (_under.HaveGone()) _under.SendLast(&PointerHandler::OnPointerLeft, _event);
  if (_draggable.HaveGone()) _draggable = {};
}

void Touch::TrackNodeUnderFinger() {
  auto under = Receivers<PointerHandler>::Nearest(HitTest(_event.position));
  if (under.GetNode() == _under.GetNode()) return;
  _under.SendLast(&PointerHandler::OnPointerLeft, _event);
  _under = std::move(under);
}

void Touch::BeginDrag() {
  _canClick = false;
  _dragged = std::exchange(_draggable, {});
  // A slider stays pressed while it is dragged; a button in a list does not.
  if (_pressed.GetNode() != _dragged.GetNode()) _pressed.SendLast(&PointerHandler::OnPointerReleased, _event);
  _dragged.Send(&DragHandler::OnDragBegin, _event);
}

}  // namespace Brackenhold::inline Engine
