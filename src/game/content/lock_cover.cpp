/*
 * Covers a locked element with its shade and opening level, and later plays the lock opening as
 * one tween sequence. CoverWhileLocked sets the state at once; PlayUnlock animates away from it
 * and switches the shade's node off last.
 */
#include "game/content/lock_cover.h"

#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "game/content/unlockable_content.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Game {

bool LockCover::CoverWhileLocked(UnlockableContent* content) const {
  // Null content counts as unlocked, so the shade goes off and false is returned.
  const bool locked = content && !content->ShouldShowContent();
  shadeBlock2D.GetNode().SetActive(locked);
  if (locked) lockTextBlock.SetParameter("level", content->LevelToUnlock());
  return locked;
}

void LockCover::PlayUnlock(const Object& owner, const std::string& id, Callback opened) const {
  Node& lockNode = lockBlock2D.GetNode();
  // The target is fixed here, before the shake moves the node: from (10, 80) the lock falls to
  // (10, 30).
  const Vec2 lowered = lockNode.Position() - Vec2(0, 50);
  Tweens::Kill(id);
  Tweens::Sequence(&owner)
      .SetId(id)
      .SetDelay(1)
      .Append(Ui::VexaTweenHelper::AnimateUIBlockShake(lockNode, 0.5f, 20, 6, 90, true, Ease::OutQuart))
      .AppendCallback({&owner,
                       [this, opened] {
                         // `opened` is optional, and calling an empty one must be avoided.
                         if (opened) opened();
                         lockBlock2D.SetSprite(unlockIcon);
                       }})
      .Append(Ui::VexaTweenHelper::AnimateUIBlockPosition(lockNode, lowered, 0.5f, Ease::InBack))
      .Join(Ui::VexaTweenHelper::DoFadeColor(lockBlock2D, 0, 0.5f, Ease::InBack))
      .Join(Ui::VexaTweenHelper::DoFadeColor(shadeBlock2D, 0, 0.5f, Ease::InBack))
      .Join(Ui::VexaTweenHelper::DoFadeColor(lockTextBlock.GetLabel(), 0, 0.5f, Ease::InBack))
      .AppendCallback({&owner, [this] { shadeBlock2D.GetNode().SetActive(false); }});
}

}  // namespace Brackenhold::Game
