// The in-game button that sends a friend a picture of the board, where remote configuration allows it.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "foundation/sharing/share_request_data.h"
#include "game/content/unlockable.h"
#include "game/content/unlockable_content.h"

namespace Brackenhold::Game::Board {

class AskFriendButton final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    Button& button;
    Group& canvasGroup;
    /// Keeps the button away until its feature opens; without one it is never locked.
    Game::UnlockableContent* unlockableContent = nullptr;
  };

  explicit AskFriendButton(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize() { RefreshVisibility(); }
  void RefreshVisibility();
  void SetVisible(bool visible);
  void UnlockContent() override;
  /// The placement follows the mode being played.
  static SharingPlacement CurrentPlacement();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void AskFriendTest() const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Game::Board
