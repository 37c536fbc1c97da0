// Makes a pickup for each `addExtraResourceGameEvent`, and sends it to the corner where its kind gathers.
#pragma once

#include "game/resources/pickups/extra_resource_events.h"

namespace Brackenhold::Game {

class ExtraResourceHandler final : public Component {
 public:
  struct Wiring {
    ExtraResourceObject& (*extraResourceObjectPrefab)(Node& holder, ResourceType type);
    /// Pickups gather at a third of a holder's width from its middle.
    Node& coinHolder;
    Node& xpHolder;
  };

  explicit ExtraResourceHandler(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnCreated() override;

  /// Throws `std::out_of_range` for a type other than coins and XP.
  Node& HolderOf(ResourceType type) const;
  /// A new pickup under the holder of its kind.
  ExtraResourceObject& FindAndInstantiateExtraResourceObject(ResourceType type) const;
  void HandleAddExtraResource(const AddExtraResourceModel& model);
  void MoveGeneratedResourceToDestination(ExtraResourceObject* pickup) const;

  Wiring _wiring;
};

/// Adds the handler, with the game's pickups, to `node`. Holders of about 120 units keep a heap together.
ExtraResourceHandler& BuildExtraResourceHandler(Node& node, Node& coinHolder, Node& xpHolder);

}  // namespace Brackenhold::Game
