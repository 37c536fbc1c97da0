// A full-screen celebration of a streak going up by one: the overlay fades in, a message pops, the flame rises from
// behind a mask and bursts, a counter grows in and the old number rolls out as the new one rolls in. A tap speeds it
// up, a second tap ends it. When it is over it calls back and stays until it is told to hide.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/particle_emitter.h"

namespace Brackenhold::Game::Board {

class IncreaseStreakView final : public Component {
 public:
  struct Wiring {
    /// The opacity of the whole effect, and whether it takes touches.
    Group& canvasGroup;
    Button* fullRectButton = nullptr;
    LocalizedLabel& messageText;
    /// Its height is how far the flame rises.
    Node& maskRect;
    Node& streakIconObject;
    ParticleEmitter& streakEffect;
    /// Grows in from nothing; its height is how far the numbers roll.
    Node& streakContainerObject;
    Label& streakContainerText;
    Label& preStreakText;
    Label& currentStreakText;
    /// Taken under the effect and put back where it stood in the world when the effect was made.
    Node* StreakContainerObject = nullptr;
  };

  explicit IncreaseStreakView(const Wiring& wiring) : _wiring(wiring) {}

  /// From the reset pose, counting up to `currentStreak`.
  void PlayAnimation(int currentStreak);
  void PlayAnimation();
  void HideView();
  bool HasAccelerated() const { return _hasAccelerated; }

  Callback OnAnimationComplete;

  float messageScaleDuration = 0.1f;
  Ease messageScaleEase = Ease::OutBack;
  float fadeInDuration = 0.1f;
  float fadeOutDuration = 0.1f;
  float acceleratedTimeScale = 4;

 private:
  void OnCreated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  void Init(int currentStreak);
  void OnBackgroundClicked();
  void OnShowComplete();
  void DeInit();
  void PlayEffect() const;
  void StopEffect() const;
  void KillTweens() const;

  Wiring _wiring;
  Vec2 _streakIconPosition{0};
  Vec2 _streakIconScale{1};
  int _currentStreak = 1;
  Tween _animationSequence;
  bool _hasAccelerated = false;
};

/// The effect over the whole of `parent`, hidden until it plays.
IncreaseStreakView& BuildIncreaseStreakView(Node& parent);

}  // namespace Brackenhold::Game::Board
