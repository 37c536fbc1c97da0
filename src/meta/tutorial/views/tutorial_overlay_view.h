// The dimmed layer between the screen and the tutorial's guide, which takes every touch that no lifted target takes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialOverlayView final : public Component {
 public:
  struct Wiring {
    Node& overlayBlock;
  };

  explicit TutorialOverlayView(const Wiring& wiring) : _wiring(wiring) {}

  void Show() const { _wiring.overlayBlock.SetActive(true); }
  void Hide() const { _wiring.overlayBlock.SetActive(false); }

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Tutorial
