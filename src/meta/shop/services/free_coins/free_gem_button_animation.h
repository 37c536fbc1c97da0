// The free-coins button's invitation: its gift box squashes, lifts its lid and lets it fall back, every few seconds,
// while the button waits to be pressed.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Shop {

class FreeGemButtonAnimation final : public Component {
 public:
  struct Wiring {
    /// Without one, the button on the same node.
    Button* button = nullptr;
    Node& giftBody;
    Node& giftLid;
    /// Seconds from the start of one cycle to the next.
    float cycleInterval = 6;
    float initialDelay = 1.2f;
    /// In canvas units.
    float lidLift = 16;
  };

  explicit FreeGemButtonAnimation(const Wiring& wiring) : _wiring(wiring) {}

  bool IsPlaying() const { return _idleSequence.IsActive(); }

  /// A finger went down on the button: the box rests until it is lifted.
  void OnPointerDown();
  void OnPointerUp() { _pressed = false; }

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override { _idleSequence.Kill(); }
  void OnAppPaused(bool isPaused) override;
  /// The button's block shown or hidden.
  void OnChildrenChanged() override { WakeIn(0); }
  void Tick() override;
  void LateTick() override { _stillBehindPanels.Hold(_idleSequence); }

  bool CanPlay() const;
  void StartIdle();
  void StopIdle();
  void RestPose();

  Wiring _wiring;
  Vec2 _bodyRestScale{1};
  /// Degrees about the depth axis.
  float _lidRestEuler = 0;
  Vec2 _lidRestPosition{0};
  Tween _idleSequence;
  Ui::StillBehindPanels _stillBehindPanels;
  bool _pressed = false;
  bool _paused = false;
};

}  // namespace Brackenhold::Meta::Shop
