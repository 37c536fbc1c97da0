// Reports taps on a control that is not interactable, so that the player can be told why.
#pragma once

#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/control.h"

namespace Brackenhold::Ui {

class DisabledTapRelay final : public Component, public PointerHandler {
 public:
  /// A callback that is attached twice runs twice.
  static void Attach(Control& control, Callback onTapped) {
    if (onTapped) control.GetNode().GetOrAdd<DisabledTapRelay>().Tapped.Add(std::move(onTapped));
  }

  // Judged at the release, which comes before every click: the tap that switches a button off is not one to report.
  void OnPointerReleased(const PointerEvent& /*event*/) override {
    const auto* control = GetNode().Get<Control>();
    _isDisabled = control && control->IsActiveAndEnabled() && !control->IsInteractable();
  }

  void OnPointerClicked(const PointerEvent& /*event*/) override {
    if (_isDisabled) Tapped.Raise();
  }

  Event<> Tapped;

 private:
  bool _isDisabled = false;
};

}  // namespace Brackenhold::Ui
