// A panel that is simply there, and then simply gone.
#pragma once

#include "engine/scene/node.h"
#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::Ui {

// Sets the block's active flag and calls back before the play returns, so a caller must have its
// own state ready before it starts one.
class InstantTransitionComponent final : public BaseTransitionComponent {
 public:
  struct Wiring {
    Node& rootBlock;
  };

  explicit InstantTransitionComponent(const Wiring& wiring) : BaseTransitionComponent(wiring.rootBlock) {}

  void PlayShowTransition(Callback onComplete) override { Switch(true, onComplete); }
  void PlayHideTransition(Callback onComplete) override { Switch(false, onComplete); }

 private:
  void Switch(bool active, const Callback& onComplete) {
    // The block changes first, so the callback already finds it in its new state.
    _rootBlock.SetActive(active);
    onComplete();
  }
};

}  // namespace Brackenhold::Ui
