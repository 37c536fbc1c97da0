// Tells the tutorial when a row of the board has been revealed, so that a lesson waits for the colours to show.
#pragma once

#include "engine/scene/component.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::Meta::Tutorial {

/// Stands in the game scene, beside the board.
class TutorialGameplayBridge final : public Component {
 public:
  struct Wiring {
    /// The board's notice that a row's reveal has finished.
    GameEvent& onShowWordCompleted;
  };

  explicit TutorialGameplayBridge(const Wiring& wiring) : _wiring(wiring) {}

  void HandleShowWordCompleted() const;

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Tutorial
