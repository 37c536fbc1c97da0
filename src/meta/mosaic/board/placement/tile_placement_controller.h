// The player's side of placing shards: the selected shard, the active mechanic (tap to place, or flying tiles), the
// placement rules of the current pattern load, and the flying tiles with the layer they fly in.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/placement/mosaic_placement_service.h"
#include "meta/mosaic/board/placement/mosaic_placement_types.h"

namespace Brackenhold::Meta::Mosaic {

class FlyingTilePlacementController;
class MosaicFlyingTilePresenter;
struct PatternLoadedEvent;

class TilePlacementController final : public Component {
 public:
  /// The name of the layer that flying tiles are drawn in, made under the canvas when none is there.
  static constexpr const char* kFlyingTileLayerName = "MosaicFlyingTileLayer";

  const TileShardSO* SelectedShard() const { return _selectedShard; }
  MosaicPlacementMechanic ActiveMechanic() const { return _activeMechanic; }
  TilePatternManager* PatternManager() const { return _patternManager.Get(); }
  /// Made on demand.
  MosaicPlacementService* PlacementService();
  FlyingTilePlacementController* FlyingPlacementController();
  bool CanLaunchFlyingTile();
  float FlyingTileInitialHoldDelay();
  float FlyingTileRepeatInterval();

  void Configure(TilePatternManager* manager, ShardInventoryManager* inventory, MosaicEventBus* bus);
  void SetMechanic(MosaicPlacementMechanic mechanic);
  /// Manual placement only.
  void SelectShard(const TileShardSO* shard);
  void ClearShardSelection();
  /// Manual placement only.
  void SelectRegion(int position);
  /// Flying placement only.
  void BeginInventoryPress(const TileShardSO* shard, Node* sourceRect);
  void EndInventoryPress();
  bool TryLaunchRegionFlight(int position, Node* sourceRect);
  void RegisterFlyingPresentation(Node* canvasRoot, Node* boardTarget);

  /// From the board up to the canvas, the first presenter found under each node on the way, inactive ones included.
  static MosaicFlyingTilePresenter* FindPresenterForBoard(Node* boardTarget, Node* canvasRoot);

 private:
  void OnCreated() override;
  void OnDeactivated() override;
  void OnDestroyed() override { UnsubscribeFromEventBus(); }

  MosaicPlacementService* EnsurePlacementService();
  FlyingTilePlacementController* EnsureFlyingPlacementController();
  void Reject(int position, PlacementFailureReason reason);
  void HandlePatternLoaded(const PatternLoadedEvent& event);
  void SubscribeToEventBus();
  void UnsubscribeFromEventBus();
  /// Cancels the flights, whose shards come back, and releases what the service still holds.
  void CancelFlightsAndReservations();
  void RenewPlacementService();
  void ClearSelection();

  Handle<TilePatternManager> _patternManager;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<MosaicEventBus> _eventBus;
  MosaicPlacementMechanic _activeMechanic = MosaicPlacementMechanic::FlyingTilePlacement;
  Handle<FlyingTilePlacementController> _flyingPlacementController;
  Handle<Node> _flightAnimationLayer;
  std::shared_ptr<MosaicPlacementService> _placementService;
  const TileShardSO* _selectedShard = nullptr;
};

}  // namespace Brackenhold::Meta::Mosaic
