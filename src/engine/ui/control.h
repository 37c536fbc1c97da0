// The base of everything the player operates: it knows whether it works and whether it is held. It has no look.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Brackenhold::inline Engine {

/// Its node, or a node inside it, needs a graphic that blocks touches.
class Control : public Component, public PointerHandler {
 public:
  /// Its own flag, and that of every `Group` around it.
  bool IsInteractable() const;
  bool IsInteractableSelf() const { return _interactable; }
  void SetInteractable(bool interactable);
  /// Active, enabled and interactable.
  bool IsUsable() const { return IsActiveAndEnabled() && IsInteractable(); }

  /// A finger went down on it while it was usable, and has neither left it nor been lifted.
  bool IsPressed() const { return _pressed; }

  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& event) override;
  void OnPointerLeft(const PointerEvent& event) override;

  /// For its look: `IsInteractableSelf` or `IsPressed` changed.
  Event<> stateChanged;

 protected:
  void OnDeactivated() override { SetPressed(false); }

 private:
  void SetPressed(bool pressed);

  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace Brackenhold::inline Engine
