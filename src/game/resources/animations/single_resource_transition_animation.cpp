/*
 * Flies a token with the gained amount from the counter's root, in a swing across the screen, to
 * the counter's icon. Both kinds of animation create their token through CreateToken, which also
 * registers it with the flying nodes, and hand it to Launch for the shared motion. The plain one
 * adds sound, haptics and the counting number, and waits for them; the unlimited one only adds a
 * drift to a random spot.
 */
#include "game/resources/animations/single_resource_transition_animation.h"

#include <string>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/haptic_events.h"
#include "game/language/language_events.h"
#include "game/util/time_helper.h"
#include "game/util/vector_utils.h"

namespace Brackenhold::Game {

Node& SingleResourceTransitionAnimation::CreateToken(std::string_view amount) {
  return _flying.Keep(_wiring.resourceAnimationObjectPrefab(_counter.root, _counter.iconSprite, amount).node);
}

Tween SingleResourceTransitionAnimation::Launch(Node& token, float fromScale, float toScale) {
  // The path swings through the start's mirror image; the nudge keeps the two apart in the middle of the screen.
  const Vec2 start = _counter.root.WorldPosition();
  // With the screen's centre at x = 500 and a start of (200, 300), the mirror image is (800, 300)
  // and the swing point (799.9, 299.99).
  const Vec2 swing = Vec2(2 * ScreenCenter().x - start.x, start.y) - Vec2(0.1f, 0.01f);
  // The token grows until 0.3 s, holds until 0.6 s, then shrinks until 0.9 s while it travels
  // until 1.3 s. Completion destroys it and pulses the counter; callbacks that a caller adds join
  // these two.
  return Tweens::Sequence(this)
      .Append(Tweens::Scale(token).From(fromScale).To(toScale, scaleDuration).SetEase(scaleUpEase))
      .AppendInterval(scaleDuration)
      .Append(Tweens::Scale(token).To(scaleDownTarget, scaleDownDuration).SetEase(scaleDownEase))
      .Join(Tweens::WorldPosition(token)
                .Path({swing, _counter.resourceIcon.WorldPosition()}, moveDuration)
                .SetEase(moveEase))
      .OnComplete({&token, &Node::Destroy})
      .OnComplete({this, [this] { AnimateResourceIcon(_counter.parent); }});
}

Routine SingleResourceTransitionAnimation::Animate(int lastAmount, int newAmount) {
  RequestHaptic();
  PlayRandomSfx(_wiring.resourceGainSfx);
  const Tween flight = Launch(CreateToken(std::to_string(newAmount - lastAmount)), 0.05f, 1.2f);
  // The version is taken at the launch, not on arrival, so that a newer one taken during the
  // flight makes this one stale.
  flight.OnComplete({this, [=, this, version = NextVersion()] {
                       // After a cancel the balance may have moved on, and this amount would be wrong.
                       if (IsNewest(version)) AnimateAmountText(0.3f, lastAmount, newAmount);
                       RequestHaptic();
                     }});
  // The number starts counting only when the flight completes, so the flight has to be awaited
  // before the text.
  co_await flight.Finished();
  co_await WaitForAmountTextToComplete();
}

Routine UnLimitedResourceTransitionAnimation::Animate(int lastAmount, int newAmount) {
  Node& token = CreateToken(TimeHelper::GetTotalHours(newAmount - lastAmount, CurrentLanguage()));
  const Vec2 spot = VectorUtils::GetPositionInCircle(token.Position(), Random::Range(100.0f, 250.0f));
  Tweens::Position(token).To(spot, moveDuration).SetEase(moveEase);
  Launch(token, 0, 1.1f);
  co_return;
}

}  // namespace Brackenhold::Game
