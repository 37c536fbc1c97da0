/*
 * Builds the opening of a home button's unlock as a delayed sequence that callers extend.
 */
#include "app/home/unlock_sequence.h"

#include <string>

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::App {

Tween StartUnlockSequence(Component& button, Node& lock) {
  const std::string id = button.GetNode().Name();
  // Must come before the new sequence takes this id, or it would end that one too.
  Tweens::Kill(id);
  return Tweens::Sequence(&button).SetId(id).SetDelay(1).Append(
      Ui::VexaTweenHelper::AnimateUIBlockShake(lock, 0.5f, 20, 6, 90, true, Ease::OutQuart));
}

}  // namespace Brackenhold::App
