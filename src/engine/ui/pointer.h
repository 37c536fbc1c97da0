// The hooks by which components hear of the finger.
#pragma once

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

/// All in world space.
struct PointerEvent {
  Vec2 position{0};
  Vec2 pressPosition{0};
  /// Since the event before.
  Vec2 delta{0};
};

/// A touch goes to the nearest node, from the graphic it hit upwards, that has such a component, and there to all of
/// them, whether or not the node's control is interactable. A tap is pressed, released, clicked, left.
class PointerHandler {
 public:
  virtual void OnPointerPressed(const PointerEvent& /*event*/) {}
  /// Follows every press: also when a drag takes the touch away, and when the node was deactivated or destroyed.
  virtual void OnPointerReleased(const PointerEvent& /*event*/) {}
  virtual void OnPointerClicked(const PointerEvent& /*event*/) {}
  /// The finger slid off the node or was lifted from it, wherever it first went down.
  virtual void OnPointerLeft(const PointerEvent& /*event*/) {}

 protected:
  ~PointerHandler() = default;
};

/// A drag goes to the nearest node with such a component, and cancels the click.
class DragHandler {
 public:
  /// The finger went down; a drag may follow.
  virtual void OnPotentialDrag(const PointerEvent& /*event*/) {}
  virtual void OnDragBegin(const PointerEvent& /*event*/) {}
  virtual void OnDragMove(const PointerEvent& /*event*/) {}
  /// Follows every begin, as a release follows every press.
  virtual void OnDragEnd(const PointerEvent& /*event*/) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  /// Positive notches ask for what lies above.
  virtual void OnWheel(float notches) = 0;

 protected:
  ~WheelHandler() = default;
};

}  // namespace Brackenhold::inline Engine
