// The home's prize-wheel button: a small wheel that spins by itself every few seconds to draw the eye, a badge while
// the day's free spin waits, and a locked look until the wheel opens. A tap is bound by the menu.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/content/unlockable.h"
#include "game/content/unlockable_content.h"
#include "meta/shop/wheel/prize_spinner_daily_spin.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Meta::Shop {

/// One clockwise turn after a small wind-up, the needle tapped by the pegs, then a rest; on real time. Angles are
/// degrees, counter-clockwise positive.
class SpinnerHomeButtonAnimation final : public Component {
 public:
  struct Wiring {
    Node* wheel = nullptr;
    Node* needle = nullptr;
    float spinDuration = 1.12f;
    /// The rest between turns.
    float cycleCooldown = 2.6f;
    /// How far a tap dips the needle, in layout units, and turns it, in degrees.
    float needleTapDistance = 4;
    float needleTilt = 9;
  };

  explicit SpinnerHomeButtonAnimation(const Wiring& wiring) : _wiring(wiring) {}

  float WheelAngle() const { return _wheelAngle; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick() override { _stillBehindPanels.Hold(_idleSequence); }

  void SetWheelAngle(float angle);
  void TapNeedle(float strength);
  void ResetVisuals();

  Wiring _wiring;
  float _wheelRestRotation = 0;
  float _wheelAngle = 0;
  float _needleRestEuler = 0;
  Vec2 _needleRestPosition{0};
  Tween _idleSequence;
  Ui::StillBehindPanels _stillBehindPanels;
};

/// Shown while the wheel is open and the day's free spin is there to take; it reads the stored free spin itself, so
/// it comes back at midnight with the wheel never opened.
class SpinnerHomeButtonBadge final : public Component {
 public:
  struct Wiring {
    Node* badge = nullptr;
  };

  explicit SpinnerHomeButtonBadge(const Wiring& wiring) : _wiring(wiring) {}

  void SetContentUnlocked(bool unlocked);

 private:
  void OnActivated() override;
  void OnAppFocusChanged(bool hasFocus) override;

  void Refresh() const;

  Wiring _wiring;
  PrizeSpinnerDailySpin _dailySpin;
  bool _contentUnlocked = false;
};

/// The locked look hides the wheel, stops its loop and its badge, and makes the button inert.
class SpinnerHomeButtonUnlockable final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    Game::UnlockableContent* unlockableContent = nullptr;
    Button* button = nullptr;
    SpinnerHomeButtonAnimation* animation = nullptr;
    Node* wheel = nullptr;
    Node* needle = nullptr;
    SpinnerHomeButtonBadge* badge = nullptr;
  };

  explicit SpinnerHomeButtonUnlockable(const Wiring& wiring) : _wiring(wiring) {}

  void UnlockContent() override { ApplyUnlockState(true); }
  void ApplyUnlockState(bool unlocked);

 private:
  void OnActivated() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Shop
