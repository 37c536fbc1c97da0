// The block of game-mode buttons: they spring up one after another when the home page opens, and the Journey button
// then breathes to invite a tap.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::App {

class HomeButtonContainer final : public Component {
 public:
  static constexpr float ShowDelay = 0.2f;
  static constexpr float ShowDuration = 0.45f;
  static constexpr float ButtonStagger = 0.1f;
  static constexpr std::array kButtonNames{"JourneyButton", "DailyChallengeButton", "MarathonButton",
                                           "MultiplayerButton"};

 private:
  void OnCreated() override;
  void OnActivated() override { InitialAnimation(); }
  void OnDeactivated() override;
  void LateTick() override { _stillBehindPanels.Hold(_breath); }

  void InitialAnimation();
  void Breathe();

  /// In the order of `kButtonNames`; null where that mode has no button.
  std::vector<Node*> _buttons;
  std::vector<Vec2> _initialButtonScales;
  Tween _breath;
  Ui::StillBehindPanels _stillBehindPanels;
};

}  // namespace Brackenhold::App
