// The press of the restore-in-order button: held from the finger's press to its lift, its leaving the button or the
// button's deactivation, whichever comes first.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicOrderedRestoreButtonInput final : public Component, public PointerHandler {
 public:
  /// With the pointer's place in the world.
  using Pressed = std::function<void(Vec2)>;
  using Released = std::function<void()>;

  void Configure(Pressed onPressed, Released onReleased);
  /// Releases a held press, then forgets both callbacks.
  void Clear();
  void EndPress();
  bool IsPressed() const { return _isPressed; }

  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& /*event*/) override { EndPress(); }
  void OnPointerLeft(const PointerEvent& /*event*/) override { EndPress(); }

 private:
  void OnDeactivated() override { EndPress(); }

  Pressed _pressed;
  Released _released;
  bool _isPressed = false;
};

}  // namespace Brackenhold::Meta::Mosaic
