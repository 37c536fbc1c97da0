// The hub of one restoration board: every change of the board is announced here, so that the board's model never holds
// the views that show it. It is per board, holds plain callbacks and is never saved.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/scene/component.h"
#include "meta/mosaic/board/placement/mosaic_placement_types.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

struct PatternLoadedEvent {
  const TilePatternSO* Pattern = nullptr;
};

/// No shard: the selection was cleared.
struct ShardSelectedEvent {
  const TileShardSO* Shard = nullptr;

  bool HasSelection() const { return Shard != nullptr; }
};

struct RegionSelectedEvent {
  int Position = 0;
};

struct ShardPlacedEvent {
  const TileShardSO* Shard = nullptr;
  int RegionPosition = 0;
};

struct RegionCompletedEvent {
  const TilePatternRegionDefinition* Definition = nullptr;
  /// The shard that completed it.
  const TileShardSO* Shard = nullptr;

  int RegionPosition() const { return Definition ? Definition->Position() : -1; }
};

struct ShardFamilyRestoredEvent {
  const TileShardSO* Shard = nullptr;
  int CompletedRegionCount = 0;
};

struct PatternCompletedEvent {
  const TilePatternSO* Pattern = nullptr;
};

struct InventoryChangedEvent {
  const TileShardSO* Shard = nullptr;
  /// The stock after the change.
  int Amount = 0;
};

struct PlacementRejectedEvent {
  /// -1 when no region was involved.
  int RegionPosition = -1;
  PlacementFailureReason Reason = PlacementFailureReason::NoSelectedShard;
  const TileShardSO* SelectedShard = nullptr;
};

struct PlacementMechanicChangedEvent {
  MosaicPlacementMechanic PreviousMechanic = MosaicPlacementMechanic::ManualPlacement;
  MosaicPlacementMechanic ActiveMechanic = MosaicPlacementMechanic::ManualPlacement;
};

struct RegionReservationChangedEvent {
  const TilePatternRegionDefinition* Definition = nullptr;
  const TileShardSO* Shard = nullptr;
  /// True when a flying tile took the region, false when it let it go.
  bool IsReserved = false;

  int RegionPosition() const { return Definition ? Definition->Position() : -1; }
};

/// One event of the hub. The same callback may be subscribed twice and is then called twice. A publication calls the
/// list as it stood when it began, in subscription order; a failing callback ends it and reaches the publisher.
template <class Record>
class MosaicBusEvent {
 public:
  using Callback = Delegate<Record>;

  void Subscribe(Callback callback) {
    auto list = Copy();
    list->push_back(std::move(callback));
    _callbacks = std::move(list);
  }

  /// Takes out the last registration of an equal callback.
  void Unsubscribe(const Callback& callback) {
    if (!_callbacks) return;
    for (auto entry = _callbacks->size(); entry-- > 0;) {
      if ((*_callbacks)[entry] == callback) {
        auto list = Copy();
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(entry));
        _callbacks = std::move(list);
        return;
      }
    }
  }

  /// For subscribers that must never be registered twice.
  void SubscribeOnce(const Callback& callback) {
    Unsubscribe(callback);
    Subscribe(callback);
  }

  void Publish(const Record& record) const {
    const auto callbacks = _callbacks;
    if (!callbacks) return;
    for (const Callback& callback : *callbacks) callback(record);
  }

  int Count() const { return _callbacks ? static_cast<int>(_callbacks->size()) : 0; }

 private:
  std::shared_ptr<std::vector<Callback>> Copy() const {
    return std::make_shared<std::vector<Callback>>(_callbacks ? *_callbacks : std::vector<Callback>());
  }

  std::shared_ptr<const std::vector<Callback>> _callbacks;
};

class MosaicEventBus final : public Component {
 public:
  MosaicBusEvent<PatternLoadedEvent> PatternLoaded;
  MosaicBusEvent<ShardSelectedEvent> ShardSelected;
  MosaicBusEvent<RegionSelectedEvent> RegionSelected;
  MosaicBusEvent<ShardPlacedEvent> ShardPlaced;
  MosaicBusEvent<RegionCompletedEvent> RegionCompleted;
  MosaicBusEvent<ShardFamilyRestoredEvent> ShardFamilyRestored;
  MosaicBusEvent<PatternCompletedEvent> PatternCompleted;
  MosaicBusEvent<InventoryChangedEvent> InventoryChanged;
  MosaicBusEvent<PlacementRejectedEvent> PlacementRejected;
  MosaicBusEvent<PlacementMechanicChangedEvent> PlacementMechanicChanged;
  MosaicBusEvent<RegionReservationChangedEvent> RegionReservationChanged;

  void Publish(const PatternLoadedEvent& record) const { PatternLoaded.Publish(record); }
  void Publish(const ShardSelectedEvent& record) const { ShardSelected.Publish(record); }
  void Publish(const RegionSelectedEvent& record) const { RegionSelected.Publish(record); }
  void Publish(const ShardPlacedEvent& record) const { ShardPlaced.Publish(record); }
  void Publish(const RegionCompletedEvent& record) const { RegionCompleted.Publish(record); }
  void Publish(const ShardFamilyRestoredEvent& record) const { ShardFamilyRestored.Publish(record); }
  void Publish(const PatternCompletedEvent& record) const { PatternCompleted.Publish(record); }
  void Publish(const InventoryChangedEvent& record) const { InventoryChanged.Publish(record); }
  void Publish(const PlacementRejectedEvent& record) const { PlacementRejected.Publish(record); }
  void Publish(const PlacementMechanicChangedEvent& record) const { PlacementMechanicChanged.Publish(record); }
  void Publish(const RegionReservationChangedEvent& record) const { RegionReservationChanged.Publish(record); }
};

}  // namespace Brackenhold::Meta::Mosaic
