// A game-mode button of the home page that stays behind a lock until its feature opens.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"
#include "game/content/content_model.h"
#include "game/content/unlockable.h"

namespace Brackenhold::App {

class GameModeButton final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    Game::ContentName content = Game::ContentName::None;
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
  /// True when the feature is open, or nobody keeps it locked.
  bool ShouldShowContent() const;
  void UnlockAnimation();

  Wiring _wiring;
};

}  // namespace Brackenhold::App
