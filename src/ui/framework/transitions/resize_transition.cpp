/*
 * Animates the block between multiples of the size it had at its first play. Both directions get
 * their targets from one function, which measures once and then reuses the result.
 */
#include "ui/framework/transitions/resize_transition.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"

namespace Brackenhold::Ui {

void ResizeTransitionStrategy::ResetTransition() {
  KillCurrentTween();
  // Before the first play nothing has been measured, and the zero default would overwrite the
  // layout's own value.
  if (_originalLayoutCaptured) _rootBlock.SetSizeDelta(_originalSizeDelta);
}

Tween ResizeTransitionStrategy::AnimateIn(float duration) {
  // Comes before the sizes are worked out, so that a first measurement is taken with the node
  // active.
  GetNode().SetActive(true);
  return BlockSize().From(SizeFor(_wiring.startSizeMultiplier)).To(SizeFor(_wiring.endSizeMultiplier), duration);
}

Tween ResizeTransitionStrategy::AnimateOut(float duration) {
  const Vec2 multiplier = _wiring.reverseShowForHide ? _wiring.startSizeMultiplier : _wiring.hideEndSizeMultiplier;
  return BlockSize().To(SizeFor(multiplier), duration);
}

Vec2 ResizeTransitionStrategy::SizeFor(Vec2 multiplier) {
  if (!_originalLayoutCaptured) {
    // The sizes read next are kept for good, so pending layout changes have to be in them.
    Layout::RebuildPending();
    _originalSizeDelta = _rootBlock.SizeDelta();
    _originalRectSize = _rootBlock.Size();
    _originalLayoutCaptured = true;
  }
  // With (0.5, 1) both axes get 1, so a 400 by 200 block keeps its 2:1 shape.
  if (_wiring.maintainAspectRatio) multiplier = Vec2(std::max(multiplier.x, multiplier.y));
  return _originalRectSize * multiplier;
}

// The Back eases swing past zero, which a size must not.
TweenProperty ResizeTransitionStrategy::BlockSize() const {
  Node* block = &_rootBlock;
  return Tweens::Of(
      block, [block] { return block->Size(); }, [block](Vec2 size) { block->SetSize(glm::max(size, 0.0f)); });
}

}  // namespace Brackenhold::Ui
