// The dimmed layer between the screen and the tutorial's guide, which takes every touch that no lifted target takes.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "meta/tutorial/hooks/tutorial_above_overlay.h"

namespace Brackenhold::Meta::Tutorial {

class TutorialOverlayView final : public Component {
 public:
  struct Wiring {
    Node& overlayBlock;
  };

  explicit TutorialOverlayView(const Wiring& wiring) : _wiring(wiring) {}

  void Show() const { SetShown(true); }
  void Hide() const { SetShown(false); }

 private:
  /// What the screens keep in full light comes out over the overlay with it.
  void SetShown(bool shown) const {
    _wiring.overlayBlock.SetActive(shown);
    TutorialAboveOverlay::SetOverlayShown(shown);
  }

  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Tutorial
