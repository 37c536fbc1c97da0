/*
 * Keeps a control's own flag and its pressed state, and raises `stateChanged` only when one of
 * them really changes.
 */
#include "engine/ui/control.h"

#include <utility>

#include "engine/ui/group.h"

namespace Brackenhold::inline Engine {

bool Control::IsInteractable() const { return _interactable && Group::AllowsInteraction(GetNode()); }

void Control::SetInteractable(bool interactable) {
  if (std::exchange(_interactable, interactable) == interactable) return;
  // Cleared directly and not through `SetPressed`, so that listeners get one event for both
  // changes.
  _pressed = false;
  stateChanged.Raise();
}

void Control::OnPointerPressed(const PointerEvent& /*event*/) { SetPressed(IsUsable()); }

void Control::OnPointerReleased(const PointerEvent& /*event*/) { SetPressed(false); }

void Control::OnPointerLeft(const PointerEvent& /*event*/) { SetPressed(false); }

void Control::SetPressed(bool pressed) {
  if (std::exchange(_pressed, pressed) != pressed) stateChanged.Raise();
}

}  // namespace Brackenhold::inline Engine
