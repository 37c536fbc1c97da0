/*
 * Plays one endless tween sequence on the gift's body and lid while the button can be pressed.
 * Presses, pauses and activation only set flags, stop the sequence or ask for a frame; `Tick`
 * alone starts it, when `CanPlay` holds and nothing is playing. The pose read in `OnCreated` is
 * the base of each cycle and the pose to which a stop returns.
 */
#include "meta/shop/services/free_coins/free_gem_button_animation.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Meta::Shop {
namespace {

// Seconds within a cycle. The body squashes until 0.14 and is back at 0.38; the lid rises from
// 0.14 to 0.40, hangs until 0.54, has turned back at 0.92 and lands at 1.00. An interval of 6
// therefore leaves a pause of 5.
constexpr float kSquash = 0.14f;
constexpr float kUnsquash = 0.24f;
constexpr float kLidUpAt = 0.14f;
constexpr float kLidUp = 0.26f;
constexpr float kLidDownAt = 0.54f;
constexpr float kLidDown = 0.46f;
constexpr float kLidTurnBack = 0.38f;
constexpr float kLidTilt = -7;

}  // namespace

void FreeGemButtonAnimation::OnCreated() {
  // Its ticks follow the button and the panels in front, which change only in frames that run; whatever lets the box
  // play again asks for the frame after it.
  TickOnlyInFramesThatRun();
  if (!_wiring.button) _wiring.button = GetNode().Get<Button>();
  // Read before anything moves the box: `RestPose` would otherwise write the members' defaults
  // over the layout's pose.
  _bodyRestScale = _wiring.giftBody.Scale();
  _lidRestEuler = _wiring.giftLid.Rotation();
  _lidRestPosition = _wiring.giftLid.Position();
}

void FreeGemButtonAnimation::OnStarted() {
  // The button tells when a finger holds it.
  if (Button* button = _wiring.button) {
    // A release only clears the flag, so the frame asked for here is what lets `Tick` start the
    // box again.
    button->stateChanged.Add({this, [this, button] {
                                button->IsPressed() ? OnPointerDown() : OnPointerUp();
                                WakeIn(0);
                              }});
  }
}

void FreeGemButtonAnimation::OnActivated() {
  // A press or pause left over from before the node was hidden would keep `CanPlay` false.
  _pressed = _paused = false;
  RestPose();
  WakeIn(0);
}

void FreeGemButtonAnimation::OnPointerDown() {
  _pressed = true;
  StopIdle();
}

void FreeGemButtonAnimation::OnDeactivated() { StopIdle(); }

void FreeGemButtonAnimation::OnAppPaused(bool isPaused) {
  _paused = isPaused;
  if (!isPaused) return WakeIn(0);
  // The release may go unheard while the app is paused, so the press is forgotten here.
  _pressed = false;
  StopIdle();
}

bool FreeGemButtonAnimation::CanPlay() const {
  const Button* button = _wiring.button;
  return !_pressed && !_paused && button && button->IsActiveAndEnabled() && button->IsInteractable();
}

void FreeGemButtonAnimation::Tick() {
  if (!CanPlay()) return StopIdle();
  if (!IsPlaying()) StartIdle();
}

void FreeGemButtonAnimation::StartIdle() {
  RestPose();
  Node& body = _wiring.giftBody;
  Node& lid = _wiring.giftLid;
  // Relative to the rest scale: 3.5% wider and 3.5% lower.
  const Vec2 squashed{_bodyRestScale.x * 1.035f, _bodyRestScale.y * 0.965f};
  const Vec2 lifted = _lidRestPosition + Vec2(0, _wiring.lidLift);
  Tween cycle = Tweens::Sequence(this)
                    .Insert(0, Tweens::Scale(body).To(squashed, kSquash).SetEase(Ease::OutSine))
                    .Insert(kSquash, Tweens::Scale(body).To(_bodyRestScale, kUnsquash).SetEase(Ease::OutBack))
                    .Insert(kLidUpAt, Tweens::Position(lid).To(lifted, kLidUp).SetEase(Ease::OutQuad))
                    .Insert(kLidUpAt, Tweens::Rotation(lid).To(_lidRestEuler + kLidTilt, kLidUp).SetEase(Ease::OutSine))
                    .Insert(kLidDownAt, Tweens::Position(lid).To(_lidRestPosition, kLidDown).SetEase(Ease::OutBounce))
                    .Insert(kLidDownAt, Tweens::Rotation(lid).To(_lidRestEuler, kLidTurnBack).SetEase(Ease::InOutSine));
  // The rest of the cycle is a pause; a cycle longer than the interval has none.
  const float pause = std::max(0.0f, _wiring.cycleInterval - cycle.Duration());
  if (pause > 0) cycle.AppendInterval(pause);
  _idleSequence = _stillBehindPanels.Begin(cycle.SetDelay(_wiring.initialDelay).SetLoops(-1).SetUnscaled());
}

void FreeGemButtonAnimation::StopIdle() {
  // Makes repeated stops cheap, since `Tick` calls this in each frame it runs while the button
  // can't play.
  if (!_idleSequence.IsActive()) return;
  _idleSequence.Kill();
  _idleSequence = {};
  RestPose();
}

void FreeGemButtonAnimation::RestPose() {
  _wiring.giftBody.SetScale(_bodyRestScale);
  _wiring.giftLid.SetRotation(_lidRestEuler);
  _wiring.giftLid.SetPosition(_lidRestPosition);
}

}  // namespace Brackenhold::Meta::Shop
