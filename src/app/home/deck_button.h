// A button of the tab bar whose page opens with a feature: it shows a lock until then, and breaks the lock open with a
// burst when the feature unlocks. The pager's own button view does the sizing and colouring.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_emitter.h"
#include "engine/ui/picture.h"
#include "game/content/unlockable.h"
#include "game/content/unlockable_content.h"
#include "ui/kit/deck_tab.h"

namespace Brackenhold::App {

class DeckButton : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    Picture& icon;
    Sprite lockIcon;
    /// Dims the button while it is locked.
    Node& overlayShade;
    Button& button;
    Sprite unlockIcon;
    /// Played where the lock breaks; none without one.
    ParticleEmitter* particle = nullptr;
    /// On the same node.
    Game::UnlockableContent& unlockableContent;
  };

  explicit DeckButton(Wiring wiring) : _wiring(std::move(wiring)) {}

  void UnlockContent() override;

 protected:
  void OnCreated() override;

 private:
  void UnlockAnimation();

  Wiring _wiring;
  Sprite _originalIcon;
};

/// A kit deck tab that stays locked until `content` opens: its content's record goes on the tab, and the wiring
/// shows the lock in place of the icon and dims the tab with its shade.
DeckButton::Wiring LockedTab(const Ui::Kit::DeckTabParts& tab, Game::ContentName content);

}  // namespace Brackenhold::App
