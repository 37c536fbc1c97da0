// A dialog's transition: its card pops up while the whole panel fades in.
#pragma once

#include "engine/tween/tweens.h"
#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::Ui {

/// A play that begins during another calls that one back at once.
class ScaleTransitionComponent final : public BaseTransitionComponent {
 public:
  struct Wiring {
    Node& rootBlock;
    Group* canvasGroup = nullptr;
  };

  explicit ScaleTransitionComponent(const Wiring& wiring)
      : BaseTransitionComponent(wiring.rootBlock), _canvasGroup(wiring.canvasGroup) {}

  void PlayShowTransition(Callback onComplete) override;
  void PlayHideTransition(Callback onComplete) override;
  void ResetTransition() override;

 private:
  void OnCreated() override;

  Group* _canvasGroup;
  Vec2 _restScale{1};
  Tween _current;
};

}  // namespace Brackenhold::Ui
