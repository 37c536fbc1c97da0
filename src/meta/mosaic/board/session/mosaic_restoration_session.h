// One live board for one pattern: it makes and wires its parts (the event hub, the board, the shard stock and the
// placement controller with its flying tiles) on its own node, and offers the screens the session's contract.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"

namespace Brackenhold::Meta::Mosaic {

// Only named here, as the header stores it in a handle and passes pointers; a caller that uses its
// methods includes the controller's own header.
class TilePlacementController;

/// What a session is wired to; the service hands it on from its own references.
struct MosaicSessionReferences {
  // All five pointers start as null and are borrowed. Copying the struct copies addresses only, so
  // the objects behind them have to live for as long as a session uses them.
  VariableGeneric<std::string>* selectedPatternIdVariable = nullptr;
  MosaicRestorationProgressVariable* restorationProgressVariable = nullptr;
  GameEventMosaicPatternProgress* progressChangedGameEvent = nullptr;
  Game::GameEventResourceConsume* consumeResourceEvent = nullptr;
  Game::GameEventResourceAdd* addResourceEvent = nullptr;
};

// A scene component on one side and the screens' interface on the other: the methods marked
// override are what a screen calls, while Initialize and the four part accessors are declared on
// this concrete type. The parts sit in handles rather than by value, so each use has to allow for
// an empty one, as Subscribe does.
class MosaicRestorationSession final : public Component, public IMosaicRestorationSession {
 public:
  void Initialize(const TilePatternSO* pattern, const MosaicSessionReferences& references);
  void EnsureRuntimeComponents();
  // Returned by value, so the caller gets a list of its own to pass on or change.
  std::vector<ShardInventoryEntry> BuildInventory(const TilePatternSO* pattern);

  // These four accessors give out a plain pointer taken from the handle at the moment of the call.
  // A stored copy no longer follows the handle, so ask again instead of keeping it.
  MosaicEventBus* EventBus() const { return _eventBus.Get(); }
  TilePatternManager* PatternManager() const { return _patternManager.Get(); }
  ShardInventoryManager* InventoryManager() const { return _inventoryManager.Get(); }
  TilePlacementController* PlacementController() const { return _placementController.Get(); }

  const TilePatternSO* ActivePattern() const override;
  // The span looks straight into _availableShards and copies nothing. Refilling or growing that
  // vector can leave an earlier span dangling, so fetch it again after a rebuild.
  std::span<const TileShardSO* const> AvailableShards() const override { return _availableShards; }
  const TileShardSO* SelectedShard() const override;
  MosaicPlacementMechanic ActiveMechanic() const override;
  // Not const, and neither are the two timings below, so none of the three can be asked through a
  // const session.
  bool CanLaunchFlyingTile() override;
  float FlyingTileInitialHoldDelay() override;
  float FlyingTileRepeatInterval() override;

  void SubscribeInventoryChanged(Delegate<InventoryChangedEvent> callback) override;
  void UnsubscribeInventoryChanged(const Delegate<InventoryChangedEvent>& callback) override;
  void SubscribeShardSelected(Delegate<ShardSelectedEvent> callback) override;
  void UnsubscribeShardSelected(const Delegate<ShardSelectedEvent>& callback) override;
  void SubscribeRegionSelected(Delegate<RegionSelectedEvent> callback) override;
  void UnsubscribeRegionSelected(const Delegate<RegionSelectedEvent>& callback) override;
  void SubscribeRegionCompleted(Delegate<RegionCompletedEvent> callback) override;
  void UnsubscribeRegionCompleted(const Delegate<RegionCompletedEvent>& callback) override;
  void SubscribePatternCompleted(Delegate<PatternCompletedEvent> callback) override;
  void UnsubscribePatternCompleted(const Delegate<PatternCompletedEvent>& callback) override;
  void SubscribePlacementRejected(Delegate<PlacementRejectedEvent> callback) override;
  void UnsubscribePlacementRejected(const Delegate<PlacementRejectedEvent>& callback) override;
  void SubscribeRegionReservationChanged(Delegate<RegionReservationChangedEvent> callback) override;
  void UnsubscribeRegionReservationChanged(const Delegate<RegionReservationChangedEvent>& callback) override;

  int GetShardAmount(const TileShardSO* shard) const override;
  bool HasIncompleteRegionForShard(const TileShardSO* shard) const override;
  bool IsRegionCompleted(int position) const override;
  void SelectShard(const TileShardSO* shard) override;
  void ClearShardSelection() override;
  bool TrySelectRegionAt(Vec2 normalizedPosition) override;
  void BeginInventoryPress(const TileShardSO* shard, Node* sourceRect) override;
  void EndInventoryPress() override;
  bool TryLaunchRegionFlight(int position, Node* sourceRect) override;
  void SetMechanic(MosaicPlacementMechanic mechanic) override;
  void RegisterFlyingPresentation(Node* canvasRoot, Node* boardTarget) override;

 private:
  // One body serves all record types: the member pointer picks the hub's event, such as
  // &MosaicEventBus::ShardSelected, and Record ties the callback to it, so a mismatched pair does
  // not compile. Without a hub the callback is dropped, not queued; a subscription tried too early
  // has to be made again.
  template <class Record>
  void Subscribe(MosaicBusEvent<Record> MosaicEventBus::* event, Delegate<Record> callback) {
    // The inner parentheses are needed because ->* binds more loosely than the member access and
    // call after it.
    if (_eventBus) (_eventBus.Get()->*event).Subscribe(std::move(callback));
  }
  // With no hub there is nothing to leave, so a screen may call this during teardown even when the
  // hub went first.
  template <class Record>
  void Unsubscribe(MosaicBusEvent<Record> MosaicEventBus::* event, const Delegate<Record>& callback) {
    if (_eventBus) (_eventBus.Get()->*event).Unsubscribe(callback);
  }

  /// A tap's region once the pattern's mask is read.
  bool SelectRegionAt(const TilePatternSO& pattern, Vec2 normalizedPosition);

  // Backs the span that AvailableShards returns. The vector owns its array of pointers but not the
  // shard definitions they point to.
  std::vector<const TileShardSO*> _availableShards;
  Handle<MosaicEventBus> _eventBus;
  Handle<TilePatternManager> _patternManager;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<TilePlacementController> _placementController;
};

}  // namespace Brackenhold::Meta::Mosaic
