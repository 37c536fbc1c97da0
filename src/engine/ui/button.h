// A control that reports taps.
#pragma once

#include "engine/ui/control.h"

namespace Brackenhold::inline Engine {

///   button.onClick.Add({this, &View::OnBuy});
class Button : public Control {
 public:
  void OnPointerClicked(const PointerEvent& /*event*/) override {
    if (IsUsable()) onClick.Raise();
  }

  Event<> onClick;
};

}  // namespace Brackenhold::inline Engine
