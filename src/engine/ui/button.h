// A control that reports taps.
#pragma once

#include "engine/ui/control.h"

namespace Brackenhold::inline Engine {

///   button.onClick.Add({this, &View::OnBuy});
class Button : public Control {
 public:
  void OnPointerClicked(const PointerEvent& /*event*/) override {
    if (!IsUsable()) return;
    onClickBegan.Raise();
    onClick.Raise();
  }

  Event<> onClick;
  /// Just before `onClick`, for feedback that must play even when the click hides or destroys the button.
  Event<> onClickBegan;
};

}  // namespace Brackenhold::inline Engine
