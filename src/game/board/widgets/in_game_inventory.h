// The strip of ability stocks that slides in from the side while gains fly into them, and out again when the last
// such flight has landed.
#pragma once

#include <set>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "game/resources/animations/ability_resource_receiver.h"

namespace Brackenhold::Game::Board {

class InGameInventory final : public Component {
 public:
  struct Wiring {
    /// Found on the node when not given.
    Group* canvasGroup = nullptr;
    std::vector<AbilityResourceReceiver*> receivers;
  };

  explicit InGameInventory(const Wiring& wiring) : receivers(wiring.receivers), _canvasGroup(wiring.canvasGroup) {}

  void Show();
  void Hide();
  Vec2 GetOutOfScreenPosition() const { return _shownPosition + offScreenOffset; }
  bool IsVisible() const { return _isVisible; }

  std::vector<AbilityResourceReceiver*> receivers;
  /// Where the strip waits, from where it is shown.
  Vec2 offScreenOffset{-300, 0};
  float showDuration = 0.45f;
  float hideDuration = 0.35f;
  Ease showEase = Ease::OutBack;
  Ease hideEase = Ease::InBack;

 private:
  void OnCreated() override;
  void OnActivated() override { Initialize(); }
  void OnDeactivated() override;

  void Initialize();
  void DeInitialize();
  void ChangeState(bool isAnimating);
  void AnimateFromOutOfScreen();
  void AnimateToOutOfScreen();
  void SlideTo(Vec2 position, float duration, Ease ease);

  Group* _canvasGroup;
  std::set<AbilityResourceReceiver*> _subscribedReceivers;
  Tween _animationSequence;
  Vec2 _shownPosition{0};
  int _activeAnimations = 0;
  bool _isVisible = false;
};

/// A strip with the lamp's and the dart's stocks, docked at the left of `parent`.
InGameInventory& BuildInGameInventory(Node& parent);

}  // namespace Brackenhold::Game::Board
