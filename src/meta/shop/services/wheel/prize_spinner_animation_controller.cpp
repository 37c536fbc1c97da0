/*
 * Turns a wheel to a segment that the caller has already chosen, then celebrates it and returns to
 * an idle light show. TryPlaySpin fixes the destination and builds one tween sequence, whose
 * callbacks lead through landing, celebration and completion. While it runs, ApplyRotation takes
 * each new angle and derives the speed, the chasing lamps and the needle's ticks from it. Tick
 * works beside the sequence and moves the lamps towards _lampTargets, while _lampPhase and
 * _isSpinning decide who may set those targets and the hub cap's scale. OnCreated has to run
 * first, since all resets and pulses rely on the rest pose it records.
 */
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "meta/shop/wheel/prize_spinner_math.h"

namespace Brackenhold::Meta::Shop {
namespace {

namespace Math = PrizeSpinnerMath;

/// Frame times below this would make a small step look like a great speed.
constexpr float kShortestFrame = 1.f / 240;

// Listeners and callbacks from outside are run through here, so that a single place decides how
// their calls are contained.
template <class Body>
void Guarded(Body&& body) {
  Contain(std::forward<Body>(body));
}

void Raise(Event<>* event) {
  if (event) Guarded([&] { event->Raise(); });
}

}  // namespace

PrizeSpinnerAnimationController::PrizeSpinnerAnimationController(Wiring wiring) : _wiring(std::move(wiring)) {}

// Records the rest pose before any tween can change it. A scale read in the middle of a pulse
// would become the new base and the part would keep that size.
void PrizeSpinnerAnimationController::OnCreated() {
  Wiring& w = _wiring;
  if (w.spinnerRoot) _spinnerBaseScale = w.spinnerRoot->Scale();
  if (w.centerCap) _centerCapBaseScale = w.centerCap->Scale();
  if (w.needle) _needleRestEuler = w.needle->Rotation();
  if (w.fallbackSpinButtonVisual) _fallbackButtonBaseScale = w.fallbackSpinButtonVisual->Scale();
  // A null icon still gets an entry, which keeps both lists in step: index i is the same segment
  // in each.
  for (const Node* icon : w.rewardIcons) _rewardBaseScales.push_back(icon ? icon->Scale() : Vec2(1));
  if (w.rotatingContent) _currentRotation = w.rotatingContent->Rotation();

  if (!w.spinnerRoot) Log::Warning("Prize spinner SpinnerRoot is not assigned; impact pulse is disabled.");
  if (!w.rotatingContent) Log::Error("Prize spinner RotatingContent is required.");
  if (!w.needle) Log::Warning("Prize spinner Needle is not assigned; click animation is disabled.");
  // Mismatched counts only warn, and the wheel still runs. With 8 segments, 24 lamps pass, while
  // 20 leave a remainder of 4 and are reported.
  if (!w.lamps.empty() && w.segmentCount > 0 && std::ssize(w.lamps) % w.segmentCount != 0) {
    Log::Warning("Lamp count is not evenly divisible by segment count.");
  }
  if (!w.rewardIcons.empty() && std::ssize(w.rewardIcons) != w.segmentCount) {
    Log::Warning("Reward icon count does not match segment count.");
  }
  if (!w.segmentHighlights.empty() && std::ssize(w.segmentHighlights) != w.segmentCount) {
    Log::Warning("Segment highlight count does not match segment count.");
  }
  // StepLamps reads a target for each lamp by index, so this list must have the size of the lamp
  // list before the first Tick.
  _lampTargets.assign(w.lamps.size(), w.inactiveLampIntensity);
  for (PrizeSpinnerLampView& lamp : w.lamps)
    lamp.Initialize(w.inactiveLampIntensity, w.inactiveOnAlpha, w.lampGlowScale);
  ResetTransientVisuals();
}

void PrizeSpinnerAnimationController::OnActivated() {
  if (!_isSpinning) IdleReset();
}

void PrizeSpinnerAnimationController::OnDeactivated() { CancelSpin(); }

// The idle pattern goes first, so that the lamps move towards this frame's targets and not the
// last frame's.
void PrizeSpinnerAnimationController::Tick() {
  const float seconds = FrameSeconds();
  if (_lampPhase == LampPhase::Idle) StepIdlePattern(seconds);
  StepLamps(seconds);
  StepCapBreathing(seconds);
}

// Uses the same clock setting as NewSequence. With different clocks, the speed that ApplyRotation
// works out from an angle step would not match the tween that made the step.
float PrizeSpinnerAnimationController::FrameSeconds() const {
  return _wiring.useUnscaledTime ? Time::UnscaledDelta() : Time::Delta();
}

float PrizeSpinnerAnimationController::SegmentSize() const { return Math::SegmentSize(_wiring.segmentCount); }

// Starting.

bool PrizeSpinnerAnimationController::TryPlaySpin(int winningSegmentIndex, Callback onLandedCallback,
                                                  Callback onCelebrationCompletedCallback) {
  // A refused call returns false before it changes anything, and its callbacks are dropped without
  // being called. After true, the landed callback runs when the wheel stops and the other one
  // after the celebration, unless CancelSpin comes first and discards them.
  const Wiring& w = _wiring;
  if (_isSpinning || !IsActiveAndEnabled()) return false;
  if (!w.rotatingContent) {
    Log::Error("Prize spinner cannot play without RotatingContent.");
    return false;
  }
  if (w.segmentCount < 2 || winningSegmentIndex < 0 || winningSegmentIndex >= w.segmentCount) {
    Log::Error("Prize spinner received invalid segment {} for segment count {}.", winningSegmentIndex, w.segmentCount);
    return false;
  }

  const float start = w.rotatingContent->Rotation();
  _currentRotation = start;
  _isSpinning = true;
  _winningSegment = winningSegmentIndex;
  _landedCallback = std::move(onLandedCallback);
  _celebrationCompletedCallback = std::move(onCelebrationCompletedCallback);
  _lampPhase = LampPhase::Spinning;
  // ShowChase measures the turn from this angle, so it must be set first. At the start the
  // difference is 0 and the chase begins at the needle's own angle.
  _spinLampStartRotation = start;
  ShowChase();
  // Stays off until the back swing is over, so that boundaries crossed backwards make no tick.
  _trackNeedleTicks = false;
  PlayAcceptedPress();
  SetSpinButtonInteractable(false);

  const float scale = _debugDurationForNextSpin && w.debugUseShortDuration ? w.debugDurationMultiplier : 1;
  // The request holds for one accepted spin only, whether or not the short duration was in use.
  _debugDurationForNextSpin = false;

  // Keeps the random offset inside the winning segment. With segments of 45 degrees and a safe
  // fraction of 0.8 the limit is 22.5 * 0.8 = 18 degrees, or the configured maximum if that is
  // smaller. A limit of zero or less gives the exact target.
  const float most =
      std::min(w.maximumLandingVariationDegrees, SegmentSize() / 2 * std::clamp(w.safeLandingFraction, 0.f, 1.f));
  const float variation = most <= 0 ? 0 : Random::Range(-most, most);
  const float target = CalculateExactTargetRotation(winningSegmentIndex, variation);
  const int turns = w.reducedMotion ? w.reducedMotionFullRotations
                                    : Random::Range(w.minimumFullRotations, w.maximumFullRotations + 1);
  // The builder reads _currentRotation and _winningSegment, so both must be set by now. The events
  // follow the assignment, so a listener that cancels the spin finds a sequence to kill.
  _spinSequence = BuildSpinSequence(Math::CalculateSpinDestination(start, target, w.spinClockwise, turns), scale);

  Raise(w.onSpinStarted);
  Guarded([&] { OnSpinStarted.Raise(); });
  return true;
}

float PrizeSpinnerAnimationController::CalculateExactTargetRotation(int winningSegmentIndex) const {
  return CalculateExactTargetRotation(winningSegmentIndex, 0);
}

float PrizeSpinnerAnimationController::CalculateExactTargetRotation(int winningSegmentIndex,
                                                                    float landingVariationDegrees) const {
  const Wiring& w = _wiring;
  // Limits the offset again, so that a caller passing its own value is also kept within the safe
  // part of the segment.
  const float variation = Math::ClampLandingVariation(landingVariationDegrees, w.segmentCount, w.safeLandingFraction);
  return Math::CalculateTargetRotation(winningSegmentIndex, w.segmentCount, w.indicesIncreaseClockwise,
                                       w.segmentZeroAngle, w.needleAngle, variation);
}

// The spin.

Tween PrizeSpinnerAnimationController::NewSequence() const {
  return Tweens::Sequence(this).SetUnscaled(_wiring.useUnscaledTime);
}

// Lines up the back swing, acceleration, cruise, deceleration, settling, landing and celebration.
// Angles are not wrapped here, so several turns are simply a larger distance. The factor s
// shortens times but not the configured angles.
Tween PrizeSpinnerAnimationController::BuildSpinSequence(float destination, float s) {
  const Wiring& w = _wiring;
  const bool rm = w.reducedMotion;
  // A clockwise turn lowers the angle, so forward distances are multiplied by this sign.
  const float dir = w.spinClockwise ? -1.f : 1.f;
  const float start = _currentRotation;

  // The total covers acceleration, cruise and deceleration; the back swing, settling and
  // celebration come on top. With a total of 4 s, acceleration gets at most 1.12 s. If it takes
  // 0.5 s, the cruise can last up to 3.42 s, because 0.08 s is kept for braking. Below a total of
  // 0.4 s that reserve is a fifth of the total.
  const float total = (rm ? w.reducedMotionSpinDuration : w.spinDuration) * s;
  const float accel = std::min(w.accelerationDuration * s, 0.28f * total);
  const float cruise = std::min(w.highSpeedDuration * s, total - accel - std::min(0.2f * total, 0.08f));
  const float decel = total - accel - cruise;
  const float anticipation = rm ? 0 : w.anticipationDuration * s;

  const float backSwing = rm ? 0 : w.anticipationDegrees;
  const float overshoot = rm ? 0 : w.landingOvershootDegrees;
  const float swungBack = start - dir * backSwing;
  const float overshot = destination + dir * overshoot;
  // Measured from the end of the back swing to the overshoot. Clockwise from 0 to -1800, with 10
  // degrees of back swing and 5 of overshoot, the wheel goes from 10 to -1805, a travel of 1815.
  const float travel = std::abs(overshot - swungBack);
  const float baseCruise = (w.highSpeedEndDistanceFraction - w.accelerationDistanceFraction) * travel;
  // Dividing the cruise time by s cancels the scaling in it, so a shortened spin covers the same
  // cruise distance at a higher speed. The lower limit on s prevents a division by zero.
  const float cruiseDistance =
      baseCruise * (rm ? 1 : w.highSpeedSpeedMultiplier) * (cruise / std::max(s, 0.001f)) / ReferenceHighSpeedDuration;
  const float speed = cruiseDistance / std::max(cruise, 0.001f);
  int extraTurns = Math::ExtraFullRotationsForHighSpeed(baseCruise, cruiseDistance);

  // Half of time times speed is the distance of an even acceleration from rest: 0.5 s up to 720
  // degrees per second needs 180 degrees. With at least that much, the end slope in RotateMatched
  // stays at 2 or less, and the curve does not dip backwards before it speeds up.
  const float accelDistance = rm ? w.accelerationDistanceFraction * travel
                                 : std::max(w.accelerationDistanceFraction * travel, 0.5f * accel * speed);
  const float accelEnd = swungBack + dir * accelDistance;
  const float cruiseEnd = accelEnd + dir * cruiseDistance;
  if (!rm) {
    // A cubic from the cruise's speed to rest never turns back over at least a third of its time at that speed.
    const float least = decel * speed / 3;
    // For example, braking for 1.5 s from 600 degrees per second needs 300 degrees. If only 250
    // remain, the 50 missing round up to one more turn, which leaves 610.
    const float remaining = dir * (overshot + dir * 360.f * static_cast<float>(extraTurns) - cruiseEnd);
    if (remaining < least) extraTurns += static_cast<int>(std::ceil((least - remaining) / 360));
  }
  // Only whole turns are added, so the wheel still stops at the same segment and offset.
  const float turns = dir * 360.f * static_cast<float>(extraTurns);
  const float landing = destination + turns;
  const float slowTarget = overshot + turns;

  Tween sequence = NewSequence();
  if (anticipation > 0 && backSwing > 0) {
    sequence.Append(Rotate(swungBack, anticipation, w.anticipationEase));
    if (w.needle) {
      // The needle leans while the wheel swings back, as Join runs both together.
      sequence.Join(Tweens::Rotation(*w.needle)
                        .To(_needleRestEuler - dir * w.anticipationNeedleTilt, anticipation)
                        .SetEase(w.anticipationEase));
    }
  }
  // Ticks start with the forward motion. Reduced motion leaves them off for the whole spin, and
  // with them the tick events, sounds and haptics.
  sequence.AppendCallback({this, [this, rm] {
                             NeedleAtRest();
                             if (!rm) _trackNeedleTicks = true;
                           }});
  if (rm) {
    sequence.Append(Rotate(accelEnd, accel, w.accelerationEase));
    sequence.Append(Rotate(cruiseEnd, cruise, w.highSpeedEase));
  } else {
    // The acceleration ends at the cruise's speed and the deceleration begins with it, so the
    // wheel's speed does not jump where the pieces meet.
    sequence.Append(RotateMatched(swungBack, accelEnd, accel, 0, speed));
    sequence.Append(Rotate(cruiseEnd, cruise, Ease::Linear));
  }
  sequence.AppendCallback({this, [this] {
                             Raise(_wiring.onDecelerationStarted);
                             Guarded([&] { OnDecelerationStarted.Raise(); });
                           }});
  sequence.Append(rm ? Rotate(slowTarget, decel, w.decelerationEase)
                     : RotateMatched(cruiseEnd, slowTarget, decel, speed, 0));
  // Ticks end before settling; otherwise a boundary passed in the overshoot would click again on
  // the way back.
  sequence.AppendCallback({this, [this] { _trackNeedleTicks = false; }});
  if (overshoot > 0 && w.settleDuration * s > 0) {
    sequence.Append(Rotate(landing, w.settleDuration * s, w.settleEase));
  } else {
    // Without a settling tween the wheel is put on the landing angle directly, which also removes
    // an overshoot whose settling time is zero.
    sequence.AppendCallback({this, [this, landing] { ApplyRotation(landing); }});
  }
  sequence.AppendCallback({this, [this, landing] { Land(landing); }});
  sequence.Append(BuildCelebration(s));
  sequence.OnComplete({this, &PrizeSpinnerAnimationController::Complete});
  return sequence;
}

Tween PrizeSpinnerAnimationController::Rotate(float destination, float duration, Ease ease) {
  return Tweens::Of(
             this, [this] { return _currentRotation; }, [this](float angle) { ApplyRotation(angle); })
      .To(destination, std::max(duration, 0.001f))
      .SetEase(ease);
}

// Turns speeds in degrees per second into slopes of a progress from 0 to 1, where 1 is the average
// speed. Entering a 300 degree move of 1 s at 600 degrees per second gives a start slope of 2.
// Speeds carry no sign; the direction comes from the two angles.
Tween PrizeSpinnerAnimationController::RotateMatched(float from, float to, float duration, float entrySpeed,
                                                     float exitSpeed) {
  const float distance = std::abs(to - from);
  // With almost no distance the slopes below would divide by about zero, so a plain move takes
  // over.
  if (distance < 0.001f) return Rotate(to, duration, Ease::Linear);
  const float d = std::max(duration, 0.001f);
  const float startSlope = entrySpeed * duration / distance;
  const float endSlope = exitSpeed * duration / distance;
  return Tweens::Between(this, 0.f, 1.f, d,
                         [this, from, to, startSlope, endSlope](float progress) {
                           ApplyRotation(from + (to - from) * Math::HermiteProgress(progress, startSlope, endSlope));
                         })
      .SetEase(Ease::Linear);
}

// The new angle is stored before ShowChase reads it, and the speed before a boundary crossing
// passes it to ClickNeedle. A step of 3 degrees in 1/60 s counts as 180 degrees per second.
void PrizeSpinnerAnimationController::ApplyRotation(float angle) {
  const float previous = _currentRotation;
  _currentRotation = angle;
  if (_wiring.rotatingContent) _wiring.rotatingContent->SetRotation(angle);
  if (_lampPhase == LampPhase::Spinning) ShowChase();
  _currentAngularSpeed = std::abs(angle - previous) / std::max(FrameSeconds(), kShortestFrame);
  if (_trackNeedleTicks && angle != previous) ProcessBoundaryCrossings(previous, angle);
}

// A fast wheel can pass several boundaries in one frame. Each one raises its events, sound and
// haptic, but the needle swings once: three boundaries give three ticks and one click.
void PrizeSpinnerAnimationController::ProcessBoundaryCrossings(float previous, float current) {
  const Wiring& w = _wiring;
  const float origin = Math::CalculateBoundaryCrossingOrigin(w.segmentCount, w.segmentZeroAngle, w.needleAngle);
  const int crossed = Math::CountCrossedBoundaries(previous, current, origin, SegmentSize());
  if (crossed == 0) return;
  for (int i = 0; i < crossed; ++i) {
    Raise(w.onNeedleTick);
    Guarded([&] { OnNeedleTick.Raise(); });
    if (w.needleTickClip) PlaySound(w.needleTickClip, w.needleTickVolume, 1.18f);
    PlayHaptic(w.tickHaptic);
  }
  ClickNeedle(_currentAngularSpeed);
}

void PrizeSpinnerAnimationController::ClickNeedle(float speed) {
  const Wiring& w = _wiring;
  if (w.reducedMotion || !w.needle) return;
  // Ends a click that is still running and restores its start pose, so that quick ticks do not add
  // up to an ever larger swing.
  _needleSequence.Kill();
  NeedleAtRest();
  const float range = w.fastAngularSpeed - w.slowAngularSpeed;
  // Places the speed between the slow and fast settings. With 100 and 500, a speed of 300 gives
  // 0.5, so deflection and duration are halfway. Speeds outside the range use the nearer end, and
  // a range of zero uses the slow values.
  const float t = range == 0 ? 0 : std::clamp((speed - w.slowAngularSpeed) / range, 0.f, 1.f);
  const float swing = w.slowNeedleDeflection + t * (w.fastNeedleDeflection - w.slowNeedleDeflection);
  const float length = w.slowClickDuration + t * (w.fastClickDuration - w.slowClickDuration);
  const float dir = w.spinClockwise ? -1.f : 1.f;
  const Sprite& bent = w.spinClockwise ? w.needleBentRightSprite : w.needleBentLeftSprite;
  if (w.useNeedlePoseSprites && w.needleImage && bent) w.needleImage->SetSprite(bent);
  _needleSequence =
      NewSequence()
          .Append(Tweens::Rotation(*w.needle).To(_needleRestEuler + dir * swing, 0.36f * length).SetEase(Ease::OutQuad))
          .Append(Tweens::Rotation(*w.needle).To(_needleRestEuler, 0.64f * length).SetEase(Ease::OutBack))
          .AppendCallback({this, &PrizeSpinnerAnimationController::NeedleAtRest});
}

void PrizeSpinnerAnimationController::NeedleAtRest() const {
  const Wiring& w = _wiring;
  if (w.needle) w.needle->SetRotation(_needleRestEuler);
  if (w.useNeedlePoseSprites && w.needleImage && w.needleRestSprite) w.needleImage->SetSprite(w.needleRestSprite);
}

// The landing and the celebration.

void PrizeSpinnerAnimationController::Land(float landing) {
  const Wiring& w = _wiring;
  _trackNeedleTicks = false;
  _currentAngularSpeed = 0;
  NeedleAtRest();
  // Folds the turns away, so -1755 becomes 45, which looks the same and keeps angles from growing
  // with each spin. It is written to the node directly, because ApplyRotation would take the fold
  // for a huge step.
  _currentRotation = Math::Repeat(landing, 360);
  if (w.rotatingContent) w.rotatingContent->SetRotation(_currentRotation);
  _lampPhase = LampPhase::Landing;
  SetAllLampTargets(1);
  if (w.onSfxPlayed) PlaySound(w.rewardRevealClip, w.rewardRevealVolume, 1);
  PlayHaptic(w.rewardHaptic);
  // Copied, because a listener that cancels the spin sets _winningSegment to -1 while the calls
  // below still need the segment.
  const int segment = _winningSegment;
  if (w.onLanded) Guarded([&] { w.onLanded->Raise(segment); });
  Guarded([&] { OnLanded.Raise(segment); });
  // The member is emptied before the call, so the callback runs at most once. If a listener above
  // has cancelled the spin, it is already null and nothing runs.
  if (const Callback landed = std::exchange(_landedCallback, nullptr)) Guarded(landed);
}

Tween PrizeSpinnerAnimationController::BuildCelebration(float s) {
  // Appended steps follow one another, while the pulses inserted at 0 play alongside the flashes.
  // The segment is checked only against the end of each list, since TryPlaySpin has already
  // refused negative ones.
  const Wiring& w = _wiring;
  const int segment = _winningSegment;
  Tween celebration = NewSequence();
  celebration.AppendCallback({this, [this, segment] {
                                _lampPhase = LampPhase::Celebration;
                                const auto& sparkles = _wiring.segmentSparkles;
                                if (segment < std::ssize(sparkles) && sparkles[segment]) sparkles[segment]->Play();
                              }});
  // The flashes change targets only and StepLamps does the fading. Three flashes of 0.1 s on and
  // 0.1 s off take 0.6 s at a scale of 1.
  for (int i = 0; i < w.lampFlashCount; ++i) {
    celebration.AppendCallback({this, [this] { SetAllLampTargets(1); }});
    celebration.AppendInterval(w.lampFlashOnDuration * s);
    celebration.AppendCallback({this, [this] { SetAllLampTargets(_wiring.inactiveLampIntensity); }});
    celebration.AppendInterval(w.lampFlashOffDuration * s);
  }

  // The length of one pulse, held to at least 0.12 s so that it stays visible in short spins: a
  // scale of 0.25 would give 0.095 s.
  const float p = std::max(0.38f * s, 0.12f);
  // The up and down shares of each call add up to 1, so all pulses end together after p seconds.
  // Any new call should keep that sum.
  const auto pulse = [&](Node* node, Vec2 base, float scale, float up, Ease upEase, float down) {
    if (!node) return;
    celebration.Insert(0, NewSequence()
                              .Append(Tweens::Scale(*node).To(base * scale, up * p).SetEase(upEase))
                              .Append(Tweens::Scale(*node).To(base, down * p).SetEase(Ease::OutCubic)));
  };
  pulse(w.centerCap, _centerCapBaseScale, w.centerCapPunchScale, 0.42f, Ease::OutQuad, 0.58f);
  pulse(w.spinnerRoot, _spinnerBaseScale, w.spinnerImpactScale, 0.35f, Ease::OutQuad, 0.65f);
  if (segment < std::ssize(w.rewardIcons)) {
    pulse(w.rewardIcons[segment], _rewardBaseScales[segment], w.rewardPulseScale, 0.45f, Ease::OutBack, 0.55f);
  }
  if (segment < std::ssize(w.segmentHighlights) && w.segmentHighlights[segment]) {
    Group& highlight = *w.segmentHighlights[segment];
    celebration.Insert(0, Tweens::Opacity(highlight).To(1, 0.35f * p).SetEase(Ease::OutQuad));
    // At a scale of 1 the highlight is full after 0.133 s, begins to fade at 0.19 s and is gone at
    // 0.38 s, the end of the pulses.
    celebration.Insert(0.5f * p, Tweens::Opacity(highlight).To(0, std::max(0.5f * p, 0.08f)).SetEase(Ease::InQuad));
  }
  celebration.AppendInterval(w.celebrationHoldDuration * s);
  return celebration;
}

void PrizeSpinnerAnimationController::Complete() {
  // The state returns to idle before anyone is told, so listeners find _isSpinning false and the
  // button enabled.
  _spinSequence = {};
  _isSpinning = false;
  _trackNeedleTicks = false;
  IdleReset();
  if (_wiring.spinnerRoot) _wiring.spinnerRoot->SetScale(_spinnerBaseScale);
  if (_wiring.centerCap) _wiring.centerCap->SetScale(_centerCapBaseScale);
  SetSpinButtonInteractable(true);
  Raise(_wiring.onCelebrationCompleted);
  Guarded([&] { OnCelebrationCompleted.Raise(); });
  if (const Callback completed = std::exchange(_celebrationCompletedCallback, nullptr)) Guarded(completed);
}

// Stopping and resting.

void PrizeSpinnerAnimationController::CancelSpin() {
  // Leaves the wheel at the angle it has reached. The caller's callbacks are discarded unheard,
  // and OnSpinCancelled is raised instead, but only if a spin was running; hence the flag is read
  // before it is cleared.
  const bool wasSpinning = _isSpinning;
  _isSpinning = false;
  _trackNeedleTicks = false;
  // The tweens must end before the visuals are reset, as a running one would write over the rest
  // pose.
  _spinSequence.Kill();
  _needleSequence.Kill();
  _buttonSequence.Kill();
  _landedCallback = nullptr;
  _celebrationCompletedCallback = nullptr;
  _currentAngularSpeed = 0;
  _winningSegment = -1;
  ResetTransientVisuals();
  SetSpinButtonInteractable(true);
  if (wasSpinning || IsActiveAndEnabled()) IdleReset();
  if (wasSpinning) Guarded([&] { OnSpinCancelled.Raise(); });
}

void PrizeSpinnerAnimationController::ResumeIdle() {
  if (!_isSpinning) IdleReset();
}

// A spin under way keeps the course it was built with, though ClickNeedle reads the setting at
// each tick and stops swinging at once.
void PrizeSpinnerAnimationController::SetReducedMotion(bool enabled) {
  _wiring.reducedMotion = enabled;
  if (enabled && !_isSpinning) SetAllLampTargets(_wiring.inactiveLampIntensity);
}

// With the timer at 0 and the blink off, the next Tick lights the first pattern straight away.
// Lamps fade to their idle level, because only their targets are set here.
void PrizeSpinnerAnimationController::IdleReset() {
  _lampPhase = LampPhase::Idle;
  _lampTimer = 0;
  _idleBlinkOn = false;
  _idleBreathingTime = 0;
  _idleBlinkStep = 0;
  SetAllLampTargets(_wiring.inactiveLampIntensity);
}

void PrizeSpinnerAnimationController::ResetTransientVisuals() {
  const Wiring& w = _wiring;
  NeedleAtRest();
  if (w.spinnerRoot) w.spinnerRoot->SetScale(_spinnerBaseScale);
  if (w.centerCap) w.centerCap->SetScale(_centerCapBaseScale);
  if (w.fallbackSpinButtonVisual) w.fallbackSpinButtonVisual->SetScale(_fallbackButtonBaseScale);
  for (Group* highlight : w.segmentHighlights) {
    if (highlight) {
      Tweens::Kill(highlight);
      highlight->SetOpacity(0);
    }
  }
  for (std::size_t i = 0; i < w.rewardIcons.size(); ++i) {
    if (w.rewardIcons[i]) {
      Tweens::Kill(w.rewardIcons[i]);
      w.rewardIcons[i]->SetScale(_rewardBaseScales[i]);
    }
  }
}

// The lamps and the hub cap.

void PrizeSpinnerAnimationController::SetAllLampTargets(float target) { std::ranges::fill(_lampTargets, target); }

// With 10 lamps and a count of 4, the positions 0, 2.5, 5 and 7.5 light lamps 0, 2, 5 and 8. A
// count above the number of lamps lights them all.
void PrizeSpinnerAnimationController::ShowEvenlySpreadLamps(int count) {
  SetAllLampTargets(_wiring.inactiveLampIntensity);
  const int lamps = static_cast<int>(_lampTargets.size());
  const int lit = std::min(count, lamps);
  for (int j = 0; j < lit; ++j) {
    // Rounds half to even, so that the lit lamps of each pattern are the same on every device.
    const auto nearest = static_cast<int>(std::nearbyint(static_cast<double>(j) * lamps / lit));
    _lampTargets[nearest % lamps] = 1;
  }
}

// Lights the lamp that has moved on with the wheel and its next neighbour, wrapping from the last
// to the first. The lamps change without a fade, and the targets are written too, so that
// StepLamps does not pull them back.
void PrizeSpinnerAnimationController::ShowChase() {
  Wiring& w = _wiring;
  const int count = static_cast<int>(w.lamps.size());
  if (count == 0) return;
  const int lit = Math::LampIndexAtAngle(w.needleAngle + _currentRotation - _spinLampStartRotation, w.lampZeroAngle,
                                         w.lampIndicesIncreaseClockwise, count);
  for (int i = 0; i < count; ++i) {
    _lampTargets[i] = i == lit || i == (lit + 1) % count ? 1 : w.inactiveLampIntensity;
    w.lamps[i].SetImmediate(_lampTargets[i], w.inactiveOnAlpha, w.lampGlowScale);
  }
}

void PrizeSpinnerAnimationController::StepIdlePattern(float seconds) {
  if (_lampTargets.empty()) return;
  const Wiring& w = _wiring;
  if (w.reducedMotion) {
    SetAllLampTargets(w.inactiveLampIntensity);
    return;
  }
  _lampTimer -= seconds;
  if (_lampTimer > 0) return;
  // The pattern advances after each dark pause, so the lit counts run 8, 6, 4 and then 8 again.
  // The remainder of 3 keeps the step a valid index of that table.
  if (_idleBlinkOn) {
    SetAllLampTargets(w.inactiveLampIntensity);
    _lampTimer = w.idleBlinkOffDuration;
    _idleBlinkStep = (_idleBlinkStep + 1) % 3;
  } else {
    constexpr int kLitPerStep[] = {8, 6, 4};
    ShowEvenlySpreadLamps(kLitPerStep[_idleBlinkStep]);
    _lampTimer = w.idleBlinkOnDuration;
  }
  _idleBlinkOn = !_idleBlinkOn;
}

void PrizeSpinnerAnimationController::StepLamps(float seconds) {
  Wiring& w = _wiring;
  // The change allowed in this frame: a speed of 6 at 1/60 s gives 0.1. The lower limit keeps
  // lamps moving even if the speed is set to 0.
  const float step = std::max(w.lampTransitionSpeed, 0.01f) * seconds;
  for (std::size_t i = 0; i < w.lamps.size(); ++i)
    w.lamps[i].Tick(_lampTargets[i], step, w.inactiveOnAlpha, w.lampGlowScale);
}

void PrizeSpinnerAnimationController::StepCapBreathing(float seconds) {
  const Wiring& w = _wiring;
  if (!w.centerCap) return;
  if (_lampPhase == LampPhase::Idle && !w.reducedMotion && !_isSpinning) {
    _idleBreathingTime += seconds;
    // Shifts the sine from -1..1 to 0..1, so a breathing scale of 1.04 moves the cap between 1 and
    // 1.04 times its base. The lower limit on the period avoids a division by zero.
    const float wave =
        (std::sin(_idleBreathingTime * 2 * std::numbers::pi_v<float> / std::max(w.centerCapBreathingPeriod, 0.1f)) +
         1) /
        2;
    w.centerCap->SetScale(_centerCapBaseScale * (1 + (w.centerCapBreathingScale - 1) * std::clamp(wave, 0.f, 1.f)));
  } else if (_lampPhase != LampPhase::Celebration && !_isSpinning) {
    // Holds the cap still when idle with reduced motion. During a spin and its celebration this is
    // skipped, since it would undo the cap's pulse each frame.
    w.centerCap->SetScale(_centerCapBaseScale);
  }
}

// Feedback.

void PrizeSpinnerAnimationController::PlayAcceptedPress() {
  const Wiring& w = _wiring;
  // The button's own feedback takes precedence; the scale tween plays only without it.
  if (w.spinButtonFeedback) {
    w.spinButtonFeedback->PlayAnimation();
  } else if (w.fallbackSpinButtonVisual) {
    _buttonSequence.Kill();
    Node& visual = *w.fallbackSpinButtonVisual;
    _buttonSequence =
        NewSequence()
            .Append(Tweens::Scale(visual)
                        .To(_fallbackButtonBaseScale * w.fallbackPressedScale, w.fallbackPressDuration)
                        .SetEase(Ease::OutQuad))
            .Append(
                Tweens::Scale(visual).To(_fallbackButtonBaseScale, w.fallbackReleaseDuration).SetEase(Ease::OutBack));
  }
}

void PrizeSpinnerAnimationController::SetSpinButtonInteractable(bool interactable) const {
  if (_wiring.spinButton) _wiring.spinButton->SetInteractable(interactable);
}

void PrizeSpinnerAnimationController::PlaySound(const SoundClip& clip, float volume, float pitch) const {
  if (_wiring.onSfxPlayed) Guarded([&] { _wiring.onSfxPlayed->Raise(clip, volume, pitch); });
}

void PrizeSpinnerAnimationController::PlayHaptic(HapticPreset preset) const {
  if (_wiring.onHapticPlayed) Guarded([&] { _wiring.onHapticPlayed->Raise(preset); });
}

// For testers.

void PrizeSpinnerAnimationController::DebugSpinToSelectedSegment() {
  if (!IsActiveAndEnabled()) {
    Log::Warning("Prize-spinner debug spin is available in Play Mode.");
    return;
  }
  _debugDurationForNextSpin = true;
  // A segment of 12 on a wheel of 8 becomes 7. The inner max keeps the upper bound from falling
  // below the lower one, which std::clamp does not allow.
  const int segment = std::clamp(_wiring.debugWinningSegment, 0, std::max(_wiring.segmentCount - 1, 0));
  // A refused spin has not used up the flag, so it is cleared here; otherwise it would shorten a
  // later ordinary spin.
  if (!TryPlaySpin(segment, {}, {})) _debugDurationForNextSpin = false;
}

// Jumps to the exact target with no offset, events or sounds. The stored angle and the node are
// set together, so both agree afterwards.
void PrizeSpinnerAnimationController::DebugSnapToSelectedSegment() {
  if (_isSpinning || !_wiring.rotatingContent) return;
  const int segment = std::clamp(_wiring.debugWinningSegment, 0, std::max(_wiring.segmentCount - 1, 0));
  _currentRotation = CalculateExactTargetRotation(segment);
  _wiring.rotatingContent->SetRotation(_currentRotation);
}

}  // namespace Brackenhold::Meta::Shop
