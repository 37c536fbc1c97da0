/*
 * Puts a lock in place of a tab's icon while its content is closed, and gives the icon back when
 * it opens. Creation saves the real sprite before the lock replaces it; the unlock animation
 * restores that sprite beneath a falling copy of the lock.
 */
#include "app/home/deck_button.h"

#include "app/home/unlock_sequence.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/visual_copy.h"
#include "ui/kit/art.h"

namespace Brackenhold::App {

DeckButton::Wiring LockedTab(const Ui::Kit::DeckTabParts& tab, Game::ContentName content) {
  auto& unlockable = tab.node.Add<Game::UnlockableContent>({.contentName = content, .button = &tab.button});
  // No particle is wired here, so a tab made this way opens without the burst.
  return {.icon = tab.icon,
          .lockIcon = Ui::Kit::Art::kLock,
          .overlayShade = tab.shade,
          .button = tab.button,
          .unlockIcon = Ui::Kit::Art::kLockOpen,
          .unlockableContent = unlockable};
}

void DeckButton::OnCreated() {
  _originalIcon = _wiring.icon.GetSprite();
  // The open state is set first, and content that may already show keeps it.
  _wiring.overlayShade.SetActive(false);
  _wiring.button.SetInteractable(true);
  if (_wiring.unlockableContent.ShouldShowContent()) return;
  _wiring.icon.SetSprite(_wiring.lockIcon);
  _wiring.overlayShade.SetActive(true);
  _wiring.button.SetInteractable(false);
}

void DeckButton::UnlockContent() {
  // Taps count from the start of the animation, while the shade goes only at its end.
  _wiring.button.SetInteractable(true);
  UnlockAnimation();
}

void DeckButton::UnlockAnimation() {
  Node& icon = _wiring.icon.GetNode();
  Node& parent = *icon.Parent();
  // The lock flies off as a likeness of the icon, while the icon itself comes back under it.
  Node& lock = CopyVisuals(icon, parent);
  lock.BringToFront();
  // Hidden after the copy is taken, so that one lock is seen, not two.
  icon.SetActive(false);
  // Null if the copy has no picture: the sprite change is then skipped, and an empty sequence is
  // joined instead of the fade.
  auto* lockPicture = lock.Get<Picture>();

  StartUnlockSequence(*this, lock)
      .AppendCallback({this,
                       [this, &icon, &lock, lockPicture] {
                         if (_wiring.particle) _wiring.particle->GetNode().SetPosition(Vec2(0)).SetActive(true);
                         if (_wiring.particle) _wiring.particle->Play();
                         icon.SetActive(true);
                         _wiring.icon.SetSprite(_originalIcon);
                         if (lockPicture) lockPicture->SetSprite(_wiring.unlockIcon);
                         lock.BringToFront();
                       }})
      .Append(Tweens::Position(lock).To(icon.Position() - Vec2(0, kLockFall), 0.5f).SetEase(Ease::InBack))
      .Join(lockPicture ? Tweens::Alpha(*lockPicture).To(0, 0.5f).SetEase(Ease::InBack) : Tweens::Sequence(this))
      .AppendCallback({this, [this, &lock] {
                         _wiring.overlayShade.SetActive(false);
                         lock.Destroy();
                       }});
}

}  // namespace Brackenhold::App
