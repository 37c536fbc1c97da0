// How many shards of each colour the player holds, and the spends and returns of them. A shard bound to a player
// resource counts the player's saved balance and goes through the resource requests; any other keeps a local count
// seeded from the starting inventory.
#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicEventBus;

struct ShardInventoryEntry {
  const TileShardSO* shard = nullptr;
  int startingAmount = 0;

  int StartingAmount() const { return std::max(0, startingAmount); }
  void Configure(const TileShardSO* definition, int amount) {
    shard = definition;
    startingAmount = amount;
  }
};

class ShardInventoryManager final : public Component {
 public:
  /// The reasons and the source with which every spend and return is booked.
  static constexpr const char* kSpendReason = "mosaicRestore";
  static constexpr const char* kGrantReason = "mosaicShardGrant";
  static constexpr const char* kSource = "mosaicInventory";

  struct Wiring {
    std::vector<ShardInventoryEntry> startingInventory;
    MosaicEventBus* eventBus = nullptr;
    Game::GameEventResourceConsume* consumeResourceEvent = nullptr;
    Game::GameEventResourceAdd* addResourceEvent = nullptr;
  };

  ShardInventoryManager() = default;
  explicit ShardInventoryManager(Wiring wiring) : _wiring(std::move(wiring)) {}

  const std::vector<ShardInventoryEntry>& StartingInventory() const { return _wiring.startingInventory; }

  /// Reseeds the stock.
  void Configure(std::vector<ShardInventoryEntry> entries, MosaicEventBus* bus);
  void Configure(std::vector<ShardInventoryEntry> entries, MosaicEventBus* bus,
                 Game::GameEventResourceConsume* consumeEvent, Game::GameEventResourceAdd* addEvent);
  void Initialize(MosaicEventBus* bus);

  int GetAmount(const TileShardSO* shard) const;
  bool HasAtLeast(const TileShardSO* shard, int amount) const;
  bool TryConsume(const TileShardSO* shard, int amount);
  /// Every return of a spent shard comes through here, booked as a grant. False when nobody took the grant of a
  /// shard bound to a resource, as while the game shuts down.
  bool Add(const TileShardSO* shard, int amount);

  /// The balance of a shard bound to a player resource, which is "managed"; null for any other.
  static Game::ResourceVariable* TryGetManagedVariable(const TileShardSO* shard);

 private:
  void OnCreated() override;
  void OnDestroyed() override;

  void CreateResourceListeners();
  void OnResourceChanged(Game::ResourceVariable* const& variable);
  void PublishAmount(const TileShardSO* shard, int amount) const;

  Wiring _wiring;
  std::map<const TileShardSO*, int> _quantities;
  std::vector<Node*> _resourceListeners;
  bool _initialized = false;
};

}  // namespace Brackenhold::Meta::Mosaic
