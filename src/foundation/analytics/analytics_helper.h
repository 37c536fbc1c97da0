// Turns the game's analytics event assets into calls of the analytics manager, and tells analytics who is playing.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace Brackenhold::inline Foundation {

class AnalyticsHelper final : public Component {
 public:
  struct Wiring {
    /// The backend's notice that the player is signed in.
    Event<>& onServicesReady;
    /// The player's backend id; none while the backend is not ready.
    std::optional<std::string> (*signedInPlayerId)();
  };

  explicit AnalyticsHelper(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void SetUserIdentifier();

  Wiring _wiring;
};

}  // namespace Brackenhold::inline Foundation
