/*
 * Animates one reward widget from nothing to its place, and builds the ring node that holds the
 * rewards and a centred particle emitter. The two are independent: whoever opens the panel places
 * the widgets, calls BurstOut for each and starts the particles.
 */
#include "meta/shop/widgets/reward_burst.h"

#include "engine/tween/tweens.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop::RewardBurst {

void BurstOut(Node& widget, Vec2 target, int index) {
  constexpr float kPopSeconds = 0.25f;
  constexpr float kFlySeconds = 0.5f;
  const float delay = static_cast<float>(index) * kStagger;
  // Hidden at once, so a widget does not show while it waits for its turn; index 3 waits 0.3
  // seconds.
  widget.SetScale(0);
  Tweens::Scale(widget).To(Vec2(1), kPopSeconds).SetEase(Ease::OutBack).SetDelay(delay);
  Tweens::Position(widget).To(target, kFlySeconds).SetEase(Ease::OutBack).SetDelay(delay);
}

Ring AddRing(Node& parent) {
  using namespace Ui::Kit;
  using namespace Ui::Kit::Theme;
  // Comes to 650 by 680, which leaves room for a 250 by 280 tile centred at the radius.
  constexpr Vec2 kRingSize{2 * kRadius + 250, 2 * kRadius + 280};
  Node& ring = Fix(parent.AddChild("Rewards"), kRingSize);
  Node& burstNode = Pin(Fix(ring.AddChild("Burst"), Vec2(80)), Anchor::kCenter);
  auto& particles = burstNode.Add<ParticleEmitter>({.sprite = Art::kStar,
                                                    .colors = {kGold, kTurquoise, kRose},
                                                    .burst = 30,
                                                    .lifetime = {0.6f, 1.2f},
                                                    .size = {30, 60},
                                                    .speed = {400, 900},
                                                    .spin = {-240, 240},
                                                    .gravity = {0, -1200},
                                                    .endScale = 0.5f});
  return {.node = ring, .particles = particles};
}

}  // namespace Brackenhold::Meta::Shop::RewardBurst
