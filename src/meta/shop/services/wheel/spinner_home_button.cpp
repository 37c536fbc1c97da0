/*
 * Runs the home button's small wheel, its free-spin badge and its locked look. The animation plays
 * an endless sequence that turns the wheel and taps the needle, both measured from the pose saved
 * on creation. The badge combines the unlock state with the stored daily spin. The unlockable
 * passes one locked or unlocked state to the button, the animation, the nodes and the badge.
 */
#include "meta/shop/services/wheel/spinner_home_button.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "foundation/clock/wall_clock_seconds.h"

namespace Brackenhold::Meta::Shop {
namespace {

constexpr float kWindUp = 0.16f;
constexpr float kSettle = 0.17f;
constexpr float kTapDown = 0.055f;
constexpr float kTapBack = 0.13f;

}  // namespace

// The idle loop.

void SpinnerHomeButtonAnimation::OnCreated() {
  // Its late tick holds the motion behind panels, which come and go only in frames that run.
  TickOnlyInFramesThatRun();
  // Saved once, before this component's tweens have moved the parts, so that a reset returns to
  // the built pose and not to one caught halfway.
  if (_wiring.wheel) _wheelRestRotation = _wiring.wheel->Rotation();
  if (_wiring.needle) {
    _needleRestEuler = _wiring.needle->Rotation();
    _needleRestPosition = _wiring.needle->Position();
  }
}

void SpinnerHomeButtonAnimation::OnActivated() {
  // TapNeedle uses the needle unchecked and relies on this: without both parts no loop starts.
  if (!_wiring.wheel || !_wiring.needle) return;
  ResetVisuals();
  const auto angle = [this](float to, float duration, Ease ease) {
    return Tweens::Of(
               this, [this] { return _wheelAngle; }, [this](float value) { SetWheelAngle(value); })
        .To(to, duration)
        .SetEase(ease);
  };
  // Each turn starts again from 0, which looks as -360 does.
  _idleSequence = Tweens::Sequence(this)
                      .AppendCallback({this, [this] { SetWheelAngle(0); }})
                      .Append(angle(10, kWindUp, Ease::OutSine))
                      .Append(angle(-372, _wiring.spinDuration, Ease::OutCubic))
                      .Append(angle(-360, kSettle, Ease::OutBack))
                      .AppendInterval(_wiring.cycleCooldown);
  // Each pair is a share of the spin and a strength. With a spin of 1.12 s the first tap comes at
  // 0.16 + 1.12 * 0.14 = 0.317 s. The taps then lie at least 0.246 s apart, longer than the 0.185
  // s that one takes.
  constexpr float kTaps[][2] = {{0.14f, 1}, {0.36f, 0.8f}, {0.62f, 0.65f}, {0.85f, 0.5f}};
  for (const auto& [share, strength] : kTaps) {
    _idleSequence.InsertCallback(kWindUp + _wiring.spinDuration * share,
                                 {this, [this, strength] { TapNeedle(strength); }});
  }
  _idleSequence = _stillBehindPanels.Begin(_idleSequence.SetLoops(Tween::kForever).SetUnscaled());
}

void SpinnerHomeButtonAnimation::OnDeactivated() {
  _idleSequence.Kill();
  // The taps belong to the needle, not to the idle sequence, so killing the sequence alone would
  // leave a running tap behind.
  if (_wiring.needle) Tweens::Kill(_wiring.needle);
  ResetVisuals();
}

void SpinnerHomeButtonAnimation::SetWheelAngle(float angle) {
  _wheelAngle = angle;
  if (_wiring.wheel) _wiring.wheel->SetRotation(_wheelRestRotation + angle);
}

void SpinnerHomeButtonAnimation::TapNeedle(float strength) {
  Node& needle = *_wiring.needle;
  Tweens::Kill(&needle);
  // Measured from rest, not from where the needle is now, so that taps cut short by the next do
  // not add up. At strength 0.5 the defaults give a dip of 2 units and a tilt of 4.5 degrees.
  const Vec2 dipped = _needleRestPosition - Vec2(0, _wiring.needleTapDistance * strength);
  const float tilted = _needleRestEuler + _wiring.needleTilt * strength;
  Tweens::Sequence(this)
      .Append(Tweens::Position(needle).To(dipped, kTapDown).SetEase(Ease::OutQuad))
      .Join(Tweens::Rotation(needle).To(tilted, kTapDown).SetEase(Ease::OutQuad))
      .Append(Tweens::Position(needle).To(_needleRestPosition, kTapBack).SetEase(Ease::OutBack))
      .Join(Tweens::Rotation(needle).To(_needleRestEuler, kTapBack).SetEase(Ease::OutBack))
      .SetUnscaled()
      .SetOwner(&needle);
}

void SpinnerHomeButtonAnimation::ResetVisuals() {
  SetWheelAngle(0);
  if (_wiring.needle) {
    _wiring.needle->SetRotation(_needleRestEuler);
    _wiring.needle->SetPosition(_needleRestPosition);
  }
}

// The badge.

void SpinnerHomeButtonBadge::SetContentUnlocked(bool unlocked) {
  _contentUnlocked = unlocked;
  Refresh();
}

void SpinnerHomeButtonBadge::OnActivated() {
  // The free spin comes back at a whole second, midnight.
  StartRoutine(AtEveryWallClockSecond({this, &SpinnerHomeButtonBadge::Refresh}));
}

void SpinnerHomeButtonBadge::OnAppFocusChanged(bool hasFocus) {
  if (hasFocus) Refresh();
}

void SpinnerHomeButtonBadge::Refresh() const {
  Node* badge = _wiring.badge;
  if (!badge) return;
  const bool show = _contentUnlocked && _dailySpin.IsAvailable();
  // Refresh runs every second, so the node is touched only on a change.
  if (badge->IsActiveSelf() != show) badge->SetActive(show);
}

// The lock.

void SpinnerHomeButtonUnlockable::OnActivated() {
  if (_wiring.unlockableContent) ApplyUnlockState(_wiring.unlockableContent->ShouldShowContent());
}

void SpinnerHomeButtonUnlockable::ApplyUnlockState(bool unlocked) {
  const Wiring& w = _wiring;
  if (w.button) w.button->SetInteractable(unlocked);
  if (w.animation) w.animation->SetEnabled(unlocked);
  if (w.wheel) w.wheel->SetActive(unlocked);
  if (w.needle) w.needle->SetActive(unlocked);
  if (w.badge) w.badge->SetContentUnlocked(unlocked);
}

}  // namespace Brackenhold::Meta::Shop
