// Makes the prize wheel move: a back-swing, a run up to speed, a cruise, a slowing down and a small overshoot that
// settles with the needle inside the winning segment, the needle flicked at every boundary that passes it, the ring
// of lamps, and the pulses of a win. It knows nothing of prizes: the wheel's controller says where to stop.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/particle_emitter.h"
#include "foundation/feedback/haptic_events.h"
#include "foundation/feedback/sound_events.h"
#include "meta/shop/services/wheel/prize_spinner_lamp_view.h"
#include "ui/framework/buttons/handle_button_on_click_animation.h"

namespace Brackenhold::Meta::Shop {

using PrizeSpinnerIntEvent = Event<int>;

/// Angles are degrees about the screen's z axis, counter-clockwise positive; the wheel's angle is the rotation of
/// `rotatingContent`. Durations are seconds.
class PrizeSpinnerAnimationController final : public Component {
 public:
  enum class LampPhase { Idle, Spinning, Landing, Celebration };

  struct Wiring {
    /// Pulsed when the wheel lands.
    Node* spinnerRoot = nullptr;
    /// The one element a spin cannot do without.
    Node* rotatingContent = nullptr;
    /// Breathes while idle and is punched at the landing.
    Node* centerCap = nullptr;
    Node* needle = nullptr;
    Picture* needleImage = nullptr;
    bool useNeedlePoseSprites = false;
    Sprite needleRestSprite;
    Sprite needleBentLeftSprite;
    Sprite needleBentRightSprite;
    /// One of each per segment, for the win.
    std::vector<Node*> rewardIcons;
    std::vector<Group*> segmentHighlights;
    std::vector<ParticleEmitter*> segmentSparkles;
    Button* spinButton = nullptr;
    Ui::HandleButtonOnClickAnimation* spinButtonFeedback = nullptr;
    /// Pressed instead when there is no click animation.
    Node* fallbackSpinButtonVisual = nullptr;
    float fallbackPressedScale = 0.96f;
    float fallbackPressDuration = 0.08f;
    float fallbackReleaseDuration = 0.14f;

    int segmentCount = 8;
    /// The wheel's own angle of the centre of segment 0.
    float segmentZeroAngle = 90;
    /// The screen angle that the needle points at.
    float needleAngle = 90;
    bool indicesIncreaseClockwise = true;
    bool spinClockwise = true;
    int minimumFullRotations = 5;
    int maximumFullRotations = 7;
    float maximumLandingVariationDegrees = 13.5f;
    /// A stop never lies further from the centre than this share of half a segment.
    float safeLandingFraction = 0.6f;
    float anticipationDegrees = 8;
    float anticipationDuration = 0.15f;
    /// Of the run up, the cruise and the slowing down together.
    float spinDuration = 4.25f;
    float accelerationDuration = 0.38f;
    float highSpeedDuration = 1;
    float highSpeedSpeedMultiplier = 1;
    /// Where the run up and the cruise end, as shares of the way.
    float accelerationDistanceFraction = 0.09f;
    float highSpeedEndDistanceFraction = 0.47f;
    float landingOvershootDegrees = 1.5f;
    float settleDuration = 0.22f;
    Ease anticipationEase = Ease::OutQuad;
    Ease accelerationEase = Ease::InSine;
    Ease highSpeedEase = Ease::Linear;
    Ease decelerationEase = Ease::OutQuad;
    Ease settleEase = Ease::OutCubic;
    /// Unaffected by the game's time scale.
    bool useUnscaledTime = true;
    float anticipationNeedleTilt = 5;
    /// The needle's flick at high and at low speed, and how long it lasts.
    float fastNeedleDeflection = 4;
    float slowNeedleDeflection = 10;
    float fastClickDuration = 0.045f;
    float slowClickDuration = 0.11f;
    /// Degrees a second that count as high and as low speed.
    float fastAngularSpeed = 650;
    float slowAngularSpeed = 80;

    std::vector<PrizeSpinnerLampView> lamps;
    float lampZeroAngle = 90;
    bool lampIndicesIncreaseClockwise = true;
    float inactiveLampIntensity = 0.06f;
    /// Opacity of a lamp's lit image when it is dark.
    float inactiveOnAlpha = 0.08f;
    float lampGlowScale = 1.1f;
    /// Intensity a second.
    float lampTransitionSpeed = 13;
    float idleBlinkOnDuration = 0.28f;
    float idleBlinkOffDuration = 0.18f;
    float centerCapPunchScale = 1.06f;
    float spinnerImpactScale = 1.025f;
    float rewardPulseScale = 1.12f;
    int lampFlashCount = 3;
    float lampFlashOnDuration = 0.18f;
    float lampFlashOffDuration = 0.14f;
    float celebrationHoldDuration = 0.25f;
    bool reducedMotion = false;
    float centerCapBreathingScale = 1.012f;
    float centerCapBreathingPeriod = 2.4f;
    int reducedMotionFullRotations = 1;
    float reducedMotionSpinDuration = 1.1f;

    GameEventAudioClipFloatFloat* onSfxPlayed = nullptr;
    SoundClip needleTickClip;
    float needleTickVolume = 0.55f;
    SoundClip rewardRevealClip;
    float rewardRevealVolume = 1;
    GameEventHapticPresetType* onHapticPlayed = nullptr;
    HapticPreset tickHaptic = HapticPreset::Selection;
    HapticPreset rewardHaptic = HapticPreset::MediumImpact;

    // Raised before the events of the same name below.
    Event<>* onSpinStarted = nullptr;
    Event<>* onNeedleTick = nullptr;
    Event<>* onDecelerationStarted = nullptr;
    Event<>* onCelebrationCompleted = nullptr;
    PrizeSpinnerIntEvent* onLanded = nullptr;

    int debugWinningSegment = 0;
    bool debugUseShortDuration = true;
    float debugDurationMultiplier = 0.3f;
  };

  static constexpr float ReferenceHighSpeedDuration = 1;

  explicit PrizeSpinnerAnimationController(Wiring wiring);

  /// Refused, changing nothing, while a spin runs, while inactive, or for a segment outside the wheel.
  bool TryPlaySpin(int winningSegmentIndex, Callback onLandedCallback, Callback onCelebrationCompletedCallback);
  void PlaySpin(int winningSegmentIndex, Callback onLandedCallback, Callback onCelebrationCompletedCallback) {
    TryPlaySpin(winningSegmentIndex, std::move(onLandedCallback), std::move(onCelebrationCompletedCallback));
  }
  /// Stops where the wheel stands, without a landing.
  void CancelSpin();
  void ResumeIdle();
  void SetReducedMotion(bool enabled);

  /// The wheel angle in [0, 360) that puts the needle on the segment's centre, or off it by the variation as far as
  /// a landing may lie.
  float CalculateExactTargetRotation(int winningSegmentIndex) const;
  float CalculateExactTargetRotation(int winningSegmentIndex, float landingVariationDegrees) const;

  bool IsSpinning() const { return _isSpinning; }
  int SegmentCount() const { return _wiring.segmentCount; }
  Node* CenterCap() const { return _wiring.centerCap; }
  LampPhase Phase() const { return _lampPhase; }
  float CurrentRotation() const { return _currentRotation; }
  const std::vector<PrizeSpinnerLampView>& Lamps() const { return _wiring.lamps; }

  // For testers: a short spin to `debugWinningSegment`, or the wheel set straight onto it.
  void DebugSpinToSelectedSegment();
  void DebugSnapToSelectedSegment();

  Event<> OnSpinStarted;
  Event<> OnNeedleTick;
  Event<> OnDecelerationStarted;
  Event<int> OnLanded;
  Event<> OnCelebrationCompleted;
  Event<> OnSpinCancelled;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;

  float FrameSeconds() const;
  float SegmentSize() const;
  Tween NewSequence() const;
  Tween BuildSpinSequence(float destination, float durationScale);
  Tween Rotate(float destination, float duration, Ease ease);
  Tween RotateMatched(float from, float to, float duration, float entrySpeed, float exitSpeed);
  Tween BuildCelebration(float durationScale);
  void ApplyRotation(float angle);
  void ProcessBoundaryCrossings(float previous, float current);
  void ClickNeedle(float speed);
  void NeedleAtRest() const;
  void Land(float landing);
  void Complete();
  void IdleReset();
  void ResetTransientVisuals();
  void SetAllLampTargets(float target);
  void ShowEvenlySpreadLamps(int count);
  void ShowChase();
  void StepIdlePattern(float seconds);
  void StepLamps(float seconds);
  void StepCapBreathing(float seconds);
  void PlayAcceptedPress();
  void SetSpinButtonInteractable(bool interactable) const;
  void PlaySound(const SoundClip& clip, float volume, float pitch) const;
  void PlayHaptic(HapticPreset preset) const;

  Wiring _wiring;
  Tween _spinSequence;
  Tween _needleSequence;
  Tween _buttonSequence;
  Callback _landedCallback;
  Callback _celebrationCompletedCallback;
  Vec2 _spinnerBaseScale{1};
  Vec2 _centerCapBaseScale{1};
  float _needleRestEuler = 0;
  Vec2 _fallbackButtonBaseScale{1};
  std::vector<Vec2> _rewardBaseScales;
  std::vector<float> _lampTargets;
  float _currentRotation = 0;
  /// Degrees a second.
  float _currentAngularSpeed = 0;
  float _lampTimer = 0;
  float _spinLampStartRotation = 0;
  float _idleBreathingTime = 0;
  int _idleBlinkStep = 0;
  bool _idleBlinkOn = false;
  int _winningSegment = -1;
  bool _isSpinning = false;
  bool _trackNeedleTicks = false;
  bool _debugDurationForNextSpin = false;
  LampPhase _lampPhase = LampPhase::Idle;
};

}  // namespace Brackenhold::Meta::Shop
