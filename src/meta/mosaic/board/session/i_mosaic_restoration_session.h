// The one narrow contract through which screens drive a live restoration board: its pattern and shards, the shard
// selection, the placement mechanic, the flying tiles and seven of the board's events.
#pragma once

#include <span>

#include "engine/core/delegate.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/placement/mosaic_placement_types.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

class IMosaicRestorationSession {
 public:
  virtual ~IMosaicRestorationSession() = default;

  virtual const TilePatternSO* ActivePattern() const = 0;
  /// The distinct shards the pattern requires, in the order its regions first use them.
  virtual std::span<const TileShardSO* const> AvailableShards() const = 0;
  virtual const TileShardSO* SelectedShard() const = 0;
  virtual MosaicPlacementMechanic ActiveMechanic() const = 0;
  virtual bool CanLaunchFlyingTile() = 0;
  virtual float FlyingTileInitialHoldDelay() = 0;
  virtual float FlyingTileRepeatInterval() = 0;

  virtual void SubscribeInventoryChanged(Delegate<InventoryChangedEvent> callback) = 0;
  virtual void UnsubscribeInventoryChanged(const Delegate<InventoryChangedEvent>& callback) = 0;
  virtual void SubscribeShardSelected(Delegate<ShardSelectedEvent> callback) = 0;
  virtual void UnsubscribeShardSelected(const Delegate<ShardSelectedEvent>& callback) = 0;
  virtual void SubscribeRegionSelected(Delegate<RegionSelectedEvent> callback) = 0;
  virtual void UnsubscribeRegionSelected(const Delegate<RegionSelectedEvent>& callback) = 0;
  virtual void SubscribeRegionCompleted(Delegate<RegionCompletedEvent> callback) = 0;
  virtual void UnsubscribeRegionCompleted(const Delegate<RegionCompletedEvent>& callback) = 0;
  virtual void SubscribePatternCompleted(Delegate<PatternCompletedEvent> callback) = 0;
  virtual void UnsubscribePatternCompleted(const Delegate<PatternCompletedEvent>& callback) = 0;
  virtual void SubscribePlacementRejected(Delegate<PlacementRejectedEvent> callback) = 0;
  virtual void UnsubscribePlacementRejected(const Delegate<PlacementRejectedEvent>& callback) = 0;
  virtual void SubscribeRegionReservationChanged(Delegate<RegionReservationChangedEvent> callback) = 0;
  virtual void UnsubscribeRegionReservationChanged(const Delegate<RegionReservationChangedEvent>& callback) = 0;

  virtual int GetShardAmount(const TileShardSO* shard) const = 0;
  /// A region held by a tile in flight still counts as not completed.
  virtual bool HasIncompleteRegionForShard(const TileShardSO* shard) const = 0;
  virtual bool IsRegionCompleted(int position) const = 0;
  virtual void SelectShard(const TileShardSO* shard) = 0;
  virtual void ClearShardSelection() = 0;
  /// A tap in picture coordinates, (0, 0) and (1, 1) the opposite corners of the mask. True when a region was hit,
  /// whatever became of the placement.
  virtual bool TrySelectRegionAt(Vec2 normalizedPosition) = 0;
  virtual void BeginInventoryPress(const TileShardSO* shard, Node* sourceRect) = 0;
  virtual void EndInventoryPress() = 0;
  virtual bool TryLaunchRegionFlight(int position, Node* sourceRect) = 0;
  virtual void SetMechanic(MosaicPlacementMechanic mechanic) = 0;
  virtual void RegisterFlyingPresentation(Node* canvasRoot, Node* boardTarget) = 0;
};

}  // namespace Brackenhold::Meta::Mosaic
