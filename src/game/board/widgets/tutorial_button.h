// A button that opens the how-to-play pages over whatever is on screen.
#pragma once

#include "engine/ui/button.h"

namespace Brackenhold::Game::Board {

class TutorialButton final : public Component {
 public:
  struct Wiring {
    Button& vexaButton;
  };

  explicit TutorialButton(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnActivated() override { _wiring.vexaButton.onClick.Add({this, &TutorialButton::ShowTutorialView}); }
  void OnDeactivated() override { _wiring.vexaButton.onClick.Remove({this, &TutorialButton::ShowTutorialView}); }

  static void ShowTutorialView();

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
