/*
 * Starts tweens on a node, graphic or group and hands each back still running, so the caller can
 * chain on it. The fades, the colour change and the move start from whatever value the target has
 * then. The shake and the pulse read the block's position when called and return to it, so call
 * them while the block is at rest.
 */
#include "ui/framework/vexa_tween_helper.h"

#include "engine/scene/node.h"
#include "engine/ui/group.h"

namespace Brackenhold::Ui::VexaTweenHelper {

Tween DoColor(Graphic& graphic, Color targetColor, float duration, Ease ease) {
  return Tweens::ColorOf(graphic).To(targetColor, duration).SetEase(ease);
}

Tween DoFadeMask(Group& group, float targetAlpha, float duration, Ease ease) {
  return Tweens::Opacity(group).To(targetAlpha, duration).SetEase(ease);
}

Tween DoFadeColor(Graphic& graphic, float targetAlpha, float duration, Ease ease) {
  return Tweens::Alpha(graphic).To(targetAlpha, duration).SetEase(ease);
}

Tween AnimateUIBlockPosition(Node& uiBlock, Vec2 targetPosition, float duration, Ease ease) {
  return Tweens::Position(uiBlock).To(targetPosition, duration).SetEase(ease);
}

// The scale at the call is the starting point, so the caller makes the block small beforehand.
Tween PopIn(Node& block, float duration) {
  Group& taps = block.GetOrAdd<Group>();
  taps.SetInteractable(false);
  return Tweens::Scale(block).To(Vec2(1), duration).SetEase(Ease::OutBack).OnEnd({&block, [&taps] {
                                                                                    taps.SetInteractable(true);
                                                                                  }});
}

// `home` is copied into the callback, because the shaken position itself no longer tells where the
// block stood.
Tween AnimateUIBlockShake(Node& animateIcon, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut, Ease ease) {
  const Vec2 home = animateIcon.Position();
  return Tweens::Position(animateIcon)
      .Shake(duration, {strength, vibrato, randomness, fadeOut, /*harmonic=*/true})
      .SetEase(ease)
      .OnComplete({&animateIcon, [&animateIcon, home] { animateIcon.SetPosition(home); }});
}

// Each cycle is two moves of half the time: with a `pulseDuration` of 1, 0.5 out and 0.5 back.
Tween DoPositionPulse(Node& uiBlock, Vec2 pulseOffset, float pulseDuration, int cycles, Ease ease) {
  const Vec2 home = uiBlock.Position();
  return Tweens::Sequence(&uiBlock)
      .Append(AnimateUIBlockPosition(uiBlock, home + pulseOffset, pulseDuration / 2, ease))
      .Append(AnimateUIBlockPosition(uiBlock, home, pulseDuration / 2, ease))
      .SetLoops(cycles);
}

}  // namespace Brackenhold::Ui::VexaTweenHelper
