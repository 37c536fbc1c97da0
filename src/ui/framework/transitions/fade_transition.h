// A panel that fades in from nothing and out again, by the group on the transition's own node.
#pragma once

#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::Ui {

/// A hide during the show lets the show run on, so both call back.
class FadeTransitionComponent final : public BaseTransitionComponent {
 public:
  struct Wiring {
    Node& rootBlock;
  };

  explicit FadeTransitionComponent(const Wiring& wiring) : BaseTransitionComponent(wiring.rootBlock) {}

  void PlayShowTransition(Callback onComplete) override;
  void PlayHideTransition(Callback onComplete) override;

 private:
  void OnCreated() override;
  void FadeTo(float opacity, Callback onComplete);
};

}  // namespace Brackenhold::Ui
