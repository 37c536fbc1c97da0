// A control that a tap switches on and off.
#pragma once

#include <utility>

#include "engine/ui/control.h"

namespace Brackenhold::inline Engine {

class Toggle final : public Control {
 public:
  explicit Toggle(bool isOn = false) : _isOn(isOn) {}

  bool IsOn() const { return _isOn; }
  void SetOn(bool isOn) {
    if (Store(isOn)) onValueChanged.Raise(isOn);
  }
  /// Raises only `stateChanged`, so that the look follows.
  void SetOnSilently(bool isOn) { Store(isOn); }

  void OnPointerClicked(const PointerEvent& /*event*/) override {
    if (IsUsable()) SetOn(!_isOn);
  }

  Event<bool> onValueChanged;

 private:
  bool Store(bool isOn) {
    if (std::exchange(_isOn, isOn) == isOn) return false;
    stateChanged.Raise();
    return true;
  }

  bool _isOn;
};

}  // namespace Brackenhold::inline Engine
