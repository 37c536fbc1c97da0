// One finger from going down to being lifted, turned into presses, clicks and drags. For the input router's own use.
#pragma once

#include "engine/ui/pointer.h"
#include "engine/ui/receivers.h"

namespace Brackenhold::inline Engine {

class Touch {
 public:
  /// How far a finger may wander, in canvas units, and still tap.
  static constexpr float kDragThreshold = 20;

  /// The finger goes down.
  explicit Touch(Vec2 position);

  void MoveTo(Vec2 position);
  void Lift();
  /// Ends the touch without a click.
  void Cancel();
  /// Ends the press or the drag of a node that is no longer active.
  void LetGoOfWhatHasGone();

 private:
  void TrackNodeUnderFinger();
  /// The finger stayed where it went down, and the node it pressed can still be hit at the spot pressed, wherever
  /// that spot has moved to.
  bool PressedNodeFollowedTheFinger() const;
  void BeginDrag();

  PointerEvent _event;
  Receivers<PointerHandler> _under;
  Receivers<PointerHandler> _pressed;
  /// Where the finger went down, in the pressed node's own units.
  Vec2 _pressedSpot{0};
  Receivers<DragHandler> _draggable;
  Receivers<DragHandler> _dragged;
  bool _canClick = true;
};

}  // namespace Brackenhold::inline Engine
