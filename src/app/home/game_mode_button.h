// A game-mode button of the home page that stays behind a lock until its feature opens.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"
#include "game/content/unlockable.h"
#include "game/content/unlockable_content.h"

namespace Brackenhold::App {

class GameModeButton final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    /// On the same node; it calls `UnlockContent` when the feature opens.
    Game::UnlockableContent& unlockableContent;
    /// Covers the button while it is locked.
    Node& lockParent;
    Graphic& lockCover;
    Button& button;
    Picture& lockIcon;
    Sprite unlockIcon;
  };

  explicit GameModeButton(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// Opens it without the animation.
  void Reveal();
  void UnlockContent() override { UnlockAnimation(); }

 private:
  void OnCreated() override;
  void UnlockAnimation();

  Wiring _wiring;
};

}  // namespace Brackenhold::App
