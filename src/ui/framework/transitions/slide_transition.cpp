/*
 * Slides the block between its resting place, read once at creation, and a point off screen. A
 * show jumps to the far point and ends at rest, while a hide sets no start and so leaves from
 * where the block stands.
 */
#include "ui/framework/transitions/slide_transition.h"

#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Ui {

SlideTransitionComponent::SlideTransitionComponent(const Wiring& wiring, Vec2 towardsEdge)
    : TimedTransitionComponent(wiring),
      _towardsEdge(towardsEdge),
      _customOffScreenOffset(wiring.customOffScreenOffset),
      _hasBackwardTransition(wiring.hasBackwardTransition) {}

void SlideTransitionComponent::OnCreated() { _originalAnchoredPosition = _rootBlock.Position(); }

float SlideTransitionComponent::OffScreenOffset() const {
  // The unit vector picks the axis and the length drops the sign: (0, -1) on a 1080 by 1920 canvas
  // gives (0, -1920), so 1920.
  return _customOffScreenOffset.value_or(glm::length(_towardsEdge * Screen::CanvasSize()));
}

void SlideTransitionComponent::ResetTransition() { _rootBlock.SetPosition(_originalAnchoredPosition); }

Tween SlideTransitionComponent::AnimateIn(float duration) {
  const Vec2 offScreen = _originalAnchoredPosition + _towardsEdge * OffScreenOffset();
  return Tweens::Position(_rootBlock).From(offScreen).To(_originalAnchoredPosition, duration);
}

Tween SlideTransitionComponent::AnimateOut(float duration) {
  // For a panel that came from the right, (1, 0), the negated vector takes it out to the left.
  const Vec2 direction = _hasBackwardTransition ? _towardsEdge : -_towardsEdge;
  return Tweens::Position(_rootBlock).To(_originalAnchoredPosition + direction * OffScreenOffset(), duration);
}

}  // namespace Brackenhold::Ui
