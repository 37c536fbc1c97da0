/*
 * Rests the hand on a target by trying poses in order: each is applied to the node itself, whose
 * world bounds are then measured against the usable screen. The first pose that leaves enough of
 * the hand visible is kept. The idle pulse scales the same node, so it is stopped before the poses
 * are tried and starts again from the scale of the chosen one.
 */
#include "meta/tutorial/views/tutorial_guide_hand_view.h"

#include "engine/scene/screen.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"

namespace Brackenhold::Meta::Tutorial {

void TutorialGuideHandView::PointTo(const Node* target) {
  if (!target) return Hide();
  Node& hand = _wiring.handBlock.GetNode();
  hand.SetActive(true);
  StopIdleAnimation(true);
  // Layout changes still waiting would make the target's bounds out of date.
  Layout::RebuildPending();
  const Rect bounds = target->WorldBounds();
  // The fourth pose is the fallback and is taken without a test.
  const HandPlacementCandidate* chosen = &PlacementCandidates.back();
  for (const HandPlacementCandidate& candidate : std::span(PlacementCandidates).first(3)) {
    ApplyPlacementCandidate(candidate, bounds);
    if (IsHandEnoughInsideScreen()) {
      chosen = &candidate;
      break;
    }
  }
  ApplyPlacementCandidate(*chosen, bounds);
  if (_wiring.playIdleOnPoint) PlayIdleAnimation();
}

void TutorialGuideHandView::ApplyPlacementCandidate(const HandPlacementCandidate& candidate, const Rect& target) const {
  Node& hand = _wiring.handBlock.GetNode();
  hand.SetPivot(glm::clamp(candidate.HandPoint, Vec2(0), Vec2(1)));
  hand.SetScale(_baseScale * candidate.ScaleSign);
  // A target at (100, 200) that is 200 wide and 100 high puts the fingertip of the first pose at
  // (280, 210).
  hand.SetWorldPosition(target.min + glm::clamp(candidate.TargetPoint, Vec2(0), Vec2(1)) * target.Size());
}

bool TutorialGuideHandView::IsHandEnoughInsideScreen() const {
  const Rect hand = _wiring.handBlock.GetNode().WorldBounds();
  const float area = hand.Width() * hand.Height();
  if (area <= 0) return false;
  const Rect usable{{0, _wiring.bottomBannerHeight}, Screen::CanvasSize()};
  if (!hand.Overlaps(usable)) return false;
  const Rect inside = Intersection(hand, usable);
  // With the defaults, a hand 100 by 100 whose lowest 20 units lie in the banner strip has a share
  // of 0.8 and fails the required 0.9.
  return inside.Width() * inside.Height() / area >= _wiring.requiredVisiblePercent;
}

void TutorialGuideHandView::Hide() {
  StopIdleAnimation(false);
  Node& hand = _wiring.handBlock.GetNode();
  hand.SetScale(_baseScale);
  hand.SetActive(false);
}

void TutorialGuideHandView::PlayIdleAnimation() {
  _idleTween.Kill();
  Node& hand = _wiring.handBlock.GetNode();
  // The start scale carries the pose's mirror signs, so the pulse keeps the hand turned the same
  // way.
  _idleStartScale = hand.Scale();
  _idleTween = Tweens::Scale(hand)
                   .To(_idleStartScale * _wiring.idleScale, _wiring.idleDuration)
                   .SetEase(_wiring.idleEase)
                   .SetLoops(Tween::kForever, Loop::Yoyo)
                   .SetOwner(this);
}

void TutorialGuideHandView::StopIdleAnimation(bool resetScale) {
  _idleTween.Kill();
  // Zero means that no pulse has started yet, so there is no scale to go back to.
  if (resetScale && _idleStartScale != Vec2(0)) _wiring.handBlock.GetNode().SetScale(_idleStartScale);
}

}  // namespace Brackenhold::Meta::Tutorial
