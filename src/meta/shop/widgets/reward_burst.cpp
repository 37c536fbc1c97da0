#include "meta/shop/widgets/reward_burst.h"

#include "engine/tween/tweens.h"

namespace Brackenhold::Meta::Shop::RewardBurst {

void BurstOut(Node& widget, Vec2 target, int index) {
  constexpr float kPopSeconds = 0.25f;
  constexpr float kFlySeconds = 0.5f;
  const float delay = static_cast<float>(index) * kStagger;
  widget.SetScale(0);
  Tweens::Scale(widget).To(Vec2(1), kPopSeconds).SetEase(Ease::OutBack).SetDelay(delay);
  Tweens::Position(widget).To(target, kFlySeconds).SetEase(Ease::OutBack).SetDelay(delay);
}

}  // namespace Brackenhold::Meta::Shop::RewardBurst
