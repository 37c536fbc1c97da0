// What the press and the click animation of a button share: one animation at a time, on one node's scale.
#pragma once

#include "engine/core/curve.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace Brackenhold::Ui {

class ButtonScaleAnimation : public Component {
 protected:
  /// Without a target it scales its own node.
  ButtonScaleAnimation(Node* animationTarget, Vec2 normalScale)
      : _animationTarget(animationTarget), _normalScale(normalScale) {}

  void OnCreated() override;
  void OnDeactivated() override;

  /// Stops the running animation where it stands. A component that is off plays nothing.
  void Play(const Tween& animation);
  Tween AnimateScale(Vec2 targetScale, float duration, Curve ease) const;
  /// Adds the way out to `peak` and back to the normal scale, in `duration` altogether.
  Tween AppendOvershoot(const Tween& sequence, Vec2 peak, float duration, Curve ease) const;

  /// The one on the same node, if there is one.
  Button* _button = nullptr;

 private:
  Node* _animationTarget;
  Vec2 _normalScale;
  Tween _currentAnimation;
};

}  // namespace Brackenhold::Ui
