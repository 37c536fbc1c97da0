/*
 * Folds press, lift, leave and deactivation into one pressed callback and one released callback
 * per hold, with _isPressed as the gate for both.
 */
#include "meta/mosaic/screens/views/mosaic_ordered_restore_button_input.h"

#include <utility>

namespace Brackenhold::Meta::Mosaic {

void MosaicOrderedRestoreButtonInput::Configure(Pressed onPressed, Released onReleased) {
  _pressed = std::move(onPressed);
  _released = std::move(onReleased);
}

void MosaicOrderedRestoreButtonInput::Clear() {
  EndPress();
  _pressed = nullptr;
  _released = nullptr;
}

void MosaicOrderedRestoreButtonInput::OnPointerPressed(const PointerEvent& event) {
  if (_isPressed) return;
  _isPressed = true;
  if (_pressed) _pressed(event.position);
}

void MosaicOrderedRestoreButtonInput::EndPress() {
  // The flag drops before the callback runs, so ending the press again from inside it does
  // nothing.
  if (!std::exchange(_isPressed, false)) return;
  if (_released) _released();
}

}  // namespace Brackenhold::Meta::Mosaic
