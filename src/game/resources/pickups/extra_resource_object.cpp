/*
 * Moves a pickup through its stages: pop in, travel to a corner and float there, then fly to the
 * prize. Every tween on the pickup is owned by this component, so KillAllTweens can stop them
 * together before the next stage, or on deactivation. Both flights share Travel and differ in when
 * they shrink and what follows.
 */
#include "game/resources/pickups/extra_resource_object.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "foundation/feedback/haptic_events.h"
#include "game/resources/animations/flight_effects.h"

namespace Brackenhold::Game {
namespace {

// Turns -1, NaN and infinity into 0 and leaves 0.7 as it is, so the sequences get only finite
// times.
float SanitizeDuration(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

void ExtraResourceObject::PopInSource(Vec2 position, Arrival callback) {
  KillAllTweens();
  Node& node = GetNode().SetWorldPosition(position);

  // The sparks hang on the pickup's parent, so they neither scale up from 0 with it nor follow it
  // to the corner. Their own timer removes them.
  ParticleEmitter& sparks = _wiring.particleSystem(*node.Parent());
  sparks.GetNode().SetWorldPosition(position);
  sparks.Play();
  sparks.CallLater(0.5, {&sparks.GetNode(), &Node::Destroy});

  PlayFeedback();
  // The callback runs 0.4 s after the call: 0.1 s of delay and 0.3 s of growth.
  Tweens::Scale(node)
      .From(0)
      .To(1, 0.3f)
      .SetEase(Ease::OutBack)
      .SetDelay(0.1f)
      .SetOwner(this)
      .OnComplete({this, [this, callback] { callback(this); }});
}

void ExtraResourceObject::GoToDestination(Vec2 destination, float startScale, float endScale, float duration) {
  Travel(destination, startScale, endScale, duration, 0.9f)
      .OnComplete({this, &ExtraResourceObject::StartFloatingAnimation});
}

void ExtraResourceObject::GoToFinalDestination(const Handle<Node>& destination, float startScale, float endScale,
                                               float duration, float delay, Arrival callback) {
  // Without a live pickup and destination there is no flight and no callback. The destination's
  // position is read once, so a target that moves later is not followed.
  if (!IsAlive() || !destination) return;
  Travel(destination->WorldPosition(), startScale, endScale, duration, 1.1f)
      .SetDelay(SanitizeDuration(delay))
      .OnComplete({this, &ExtraResourceObject::PlayFeedback})
      .OnComplete({this, [this, callback] { callback(this); }});
}

void ExtraResourceObject::KillAllTweens() const { Tweens::Kill(this); }

Tween ExtraResourceObject::Travel(Vec2 destination, float startScale, float endScale, float duration,
                                  float shrinkAt) const {
  KillAllTweens();
  Node& node = GetNode();
  const float seconds = SanitizeDuration(duration);
  // For a duration of 0.7 s, the first scaling runs until 0.2 s and the move from 0.1 to 0.8 s.
  // The last scaling starts at 0.63 s with a share of 0.9, or at 0.77 s with 1.1, and takes 0.2 s.
  return Tweens::Sequence(this)
      .Append(Tweens::Scale(node).To(startScale, 0.2f))
      .Insert(0.1f, Tweens::WorldPosition(node).To(destination, seconds).SetEase(Ease::InOutSine))
      .Insert(seconds * shrinkAt, Tweens::Scale(node).To(endScale, 0.2f).SetEase(Ease::InBack));
}

void ExtraResourceObject::StartFloatingAnimation() const {
  // This loop never ends by itself; the owner lets the next move or a deactivation stop it.
  Tweens::PositionY(GetNode()).By(10, 1).SetEase(Ease::InOutSine).SetLoops(Tween::kForever, Loop::Yoyo).SetOwner(this);
}

void ExtraResourceObject::PlayFeedback() const {
  PlayRandomSfx(_wiring.resourceGainSfx);
  RequestHaptic();
}

}  // namespace Brackenhold::Game
