// The lock of a menu element: it plays the element's unlock once its feature opens, and a tap on the locked element
// says at which level it opens.
#pragma once

#include <limits>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/content/unlockable.h"
#include "game/records/content_events.h"

namespace Brackenhold::Game {

/// Sits on the node of the element, beside its `IUnlockable` presentation.
class UnlockableContent final : public Component {
 public:
  struct Wiring {
    Game::ContentName contentName = Game::ContentName::None;
    /// Taps on it are explained while the element is locked, also while it is not interactable.
    Button* button = nullptr;
  };

  explicit UnlockableContent(Wiring wiring) : _wiring(wiring) {}

  /// The feature's item in the content list, or null when it has none.
  const Game::ContentModel* ContentModel();
  /// Whether the element has played its unlock.
  bool IsUnlocked() const;
  bool IsContentExistInContentManager() { return ContentModel() != nullptr; }
  bool IsComingSoon();
  /// The largest int for an element without an item.
  int LevelToUnlock();
  /// An element without an item is never locked.
  bool ShouldShowContent() { return IsUnlocked() || !IsContentExistInContentManager(); }

  void HandleContentUnlocked(UnlockedContentVariable* variable);

 private:
  static constexpr int kNeverUnlocks = std::numeric_limits<int>::max();

  void OnCreated() override;
  void OnActivated() override;
  void OnStarted() override;
  void OnDeactivated() override;
  void ButtonOnclick();

  Wiring _wiring;
  std::optional<Game::ContentModel> _item;
  bool _presentationReady = false;
};

}  // namespace Brackenhold::Game
