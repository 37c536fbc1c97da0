// Squeezes a button while it is held, and lets it spring back when it is released.
#pragma once

#include "ui/framework/buttons/button_scale_animation.h"

namespace Brackenhold::Ui {

class HandleButtonPressAnimation final : public ButtonScaleAnimation, public PointerHandler {
 public:
  struct Wiring {
    // With the defaults a target of 100 by 40 units shrinks to 90 by 34.
    Vec2 pressedScale{0.9f, 0.85f};
    Vec2 normalScale{1};
    float pressDuration = 0.1f;
    float releaseDuration = 0.15f;
    Curve pressEase = Curve::EaseInOut(0, 0, 1, 1);
    Curve releaseEase = Curve::EaseInOut(0, 0, 1, 1);
    bool useOvershoot = true;
    Vec2 overshootScale{1.05f};
    float overshootDuration = 0.08f;
    Node* animationTarget = nullptr;
  };

  HandleButtonPressAnimation() : HandleButtonPressAnimation(Wiring{}) {}
  // The base gets the target and the resting scale, while `_wiring` keeps the scales, times and
  // curves that the handlers read later.
  explicit HandleButtonPressAnimation(const Wiring& wiring)
      : ButtonScaleAnimation(wiring.animationTarget, wiring.normalScale), _wiring(wiring) {}

  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& event) override;

 private:
  Tween ReleaseAnimation() const;

  Wiring _wiring;
  // True from an accepted press until its release. A release that finds it false plays nothing.
  bool _isSqueezed = false;
};

}  // namespace Brackenhold::Ui
