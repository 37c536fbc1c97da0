// A button that also reports when the finger goes down on it, and when it goes up or away.
#pragma once

#include "engine/ui/button.h"

namespace Brackenhold::Ui {

class ExtendedButton final : public Button {
 public:
  void OnPointerPressed(const PointerEvent& event) override {
    Button::OnPointerPressed(event);
    if (IsInteractable()) _onPress.Raise();
  }

  void OnPointerReleased(const PointerEvent& event) override {
    Button::OnPointerReleased(event);
    if (IsInteractable()) _onRelease.Raise();
  }

  void OnPointerLeft(const PointerEvent& event) override {
    Button::OnPointerLeft(event);
    _onRelease.Raise();
  }

  Event<>& OnPress() { return _onPress; }
  /// A lifted finger is a release and then a leave, so a tap raises this twice.
  Event<>& OnRelease() { return _onRelease; }

 private:
  Event<> _onPress;
  Event<> _onRelease;
};

}  // namespace Brackenhold::Ui
