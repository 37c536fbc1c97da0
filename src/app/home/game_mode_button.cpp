/*
 * Covers a game-mode button with a lock while its content is closed, and opens it at once or with
 * a lock that falls while it and its cover fade.
 */
#include "app/home/game_mode_button.h"

#include "app/home/unlock_sequence.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::App {

void GameModeButton::OnCreated() {
  const bool locked = !_wiring.unlockableContent.ShouldShowContent();
  _wiring.lockParent.SetActive(locked);
  _wiring.button.SetInteractable(!locked);
  if (locked) _wiring.lockParent.BringToFront();
}

void GameModeButton::Reveal() {
  _wiring.lockParent.SetActive(false);
  _wiring.button.SetInteractable(true);
}

void GameModeButton::UnlockAnimation() {
  // The button takes taps while the lock is still falling; the lock's parent is switched off only
  // after the joined tweens have ended.
  _wiring.button.SetInteractable(true);
  Node& lock = _wiring.lockIcon.GetNode();
  StartUnlockSequence(*this, lock)
      .AppendCallback({this, [this] { _wiring.lockIcon.SetSprite(_wiring.unlockIcon); }})
      .Append(Tweens::Position(lock).To(lock.Position() - Vec2(0, kLockFall), 0.5f).SetEase(Ease::InBack))
      .Join(Tweens::Alpha(_wiring.lockIcon).To(0, 0.5f).SetEase(Ease::InBack))
      .Join(Tweens::Alpha(_wiring.lockCover).To(0, 0.5f).SetEase(Ease::InBack))
      .AppendCallback({this, [this] { _wiring.lockParent.SetActive(false); }});
}

}  // namespace Brackenhold::App
