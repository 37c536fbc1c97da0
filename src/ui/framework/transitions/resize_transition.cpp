#include "ui/framework/transitions/resize_transition.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/layout.h"

namespace Brackenhold::Ui {

void ResizeTransitionStrategy::ResetTransition() {
  KillCurrentTween();
  if (_original) _rootBlock.SetSizeDelta(_original->sizeDelta);
}

Tween ResizeTransitionStrategy::AnimateIn(float duration) {
  GetNode().SetActive(true);
  return BlockSize().From(SizeFor(_wiring.startSizeMultiplier)).To(SizeFor(_wiring.endSizeMultiplier), duration);
}

Tween ResizeTransitionStrategy::AnimateOut(float duration) {
  const Vec2 multiplier = _wiring.reverseShowForHide ? _wiring.startSizeMultiplier : _wiring.hideEndSizeMultiplier;
  return BlockSize().To(SizeFor(multiplier), duration);
}

Vec2 ResizeTransitionStrategy::SizeFor(Vec2 multiplier) {
  if (!_original) {
    Layout::RebuildPending();
    _original = {_rootBlock.SizeDelta(), _rootBlock.Size()};
  }
  if (_wiring.maintainAspectRatio) multiplier = Vec2(std::max(multiplier.x, multiplier.y));
  return _original->rectSize * multiplier;
}

// The Back eases swing past zero, which a size must not.
TweenProperty ResizeTransitionStrategy::BlockSize() const {
  Node* block = &_rootBlock;
  return Tweens::Of(
      block, [block] { return block->Size(); }, [block](Vec2 size) { block->SetSize(glm::max(size, 0.0f)); });
}

}  // namespace Brackenhold::Ui
