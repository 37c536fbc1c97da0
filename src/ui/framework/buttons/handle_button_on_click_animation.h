// Squashes a button and lets it go again after each click.
#pragma once

#include "ui/framework/buttons/button_scale_animation.h"

namespace Brackenhold::Ui {

class HandleButtonOnClickAnimation final : public ButtonScaleAnimation {
 public:
  struct Wiring {
    Vec2 clickedScale{0.9f, 0.85f};
    Vec2 normalScale{1};
    float clickDuration = 0.1f;
    float releaseDuration = 0.15f;
    Curve clickEase = Curve::EaseInOut(0, 0, 1, 1);
    Curve releaseEase = Curve::EaseInOut(0, 0, 1, 1);
    bool useOvershoot = false;
    Vec2 overshootScale{1.05f};
    float overshootDuration = 0.08f;
    Node* animationTarget = nullptr;
  };

  HandleButtonOnClickAnimation() : HandleButtonOnClickAnimation(Wiring{}) {}
  explicit HandleButtonOnClickAnimation(const Wiring& wiring)
      : ButtonScaleAnimation(wiring.animationTarget, wiring.normalScale), _wiring(wiring) {}

  /// Only while the button is usable.
  void PlayAnimation();

 private:
  void OnCreated() override;

  Tween AnimateClick() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
