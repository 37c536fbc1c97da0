// The rules of placing a shard on a region: validate, place at once, or reserve the region for a tile still in the air
// (spending the shard up front, so the stock on screen is right), commit the reservation when it lands and release it,
// with the shard given back, when the flight is cancelled. One service belongs to one load of a pattern.
#pragma once

#include <set>
#include <vector>

#include "engine/core/object.h"
#include "meta/mosaic/board/placement/mosaic_placement_reservation.h"
#include "meta/mosaic/board/placement/mosaic_placement_types.h"
#include "meta/mosaic/model/seeded_mosaic_random.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicEventBus;
class ShardInventoryManager;
class TilePatternManager;
class TileRegionRuntimeState;

/// On success the reason is `NoSelectedShard`, which then means nothing.
struct PlacementValidation {
  bool valid = false;
  const TileRegionRuntimeState* state = nullptr;
  PlacementFailureReason failureReason = PlacementFailureReason::NoSelectedShard;
};

struct PlacementResult {
  bool placed = false;
  PlacementFailureReason failureReason = PlacementFailureReason::NoSelectedShard;
};

struct ReservationResult {
  bool reserved = false;
  MosaicReservationHandle reservation;
  PlacementFailureReason failureReason = PlacementFailureReason::NoSelectedShard;
};

struct CommitResult {
  bool committed = false;
  bool hasRemainingRegions = false;
};

class MosaicPlacementService {
 public:
  MosaicPlacementService(Handle<TilePatternManager> manager, Handle<ShardInventoryManager> inventory,
                         Handle<MosaicEventBus> bus)
      : _patternManager(std::move(manager)), _inventoryManager(std::move(inventory)), _eventBus(std::move(bus)) {}

  int ReservationCount() const { return static_cast<int>(_reservations.size()); }
  bool IsReserved(int position) const { return _reservedPositions.contains(position); }

  /// `allowOwnReservation` only for a reservation that commits its own region, whose shard is spent already.
  PlacementValidation ValidatePlacement(int position, const TileShardSO* shard, bool allowOwnReservation) const;
  PlacementResult TryPlaceImmediately(int position, const TileShardSO* shard);
  ReservationResult TryReserveRegion(int position, const TileShardSO* shard);
  /// Without a random source each call draws the first value of seed 0.
  ReservationResult TryReserveRandom(const TileShardSO* shard, IMosaicRandom* random);
  ReservationResult TryCreateReservation(const TilePatternRegionDefinition* definition, const TileShardSO* shard);
  CommitResult CommitNext(const MosaicReservationHandle& reservation);
  bool Commit(const MosaicReservationHandle& reservation);
  bool ReleaseReservation(const MosaicReservationHandle& reservation, bool restoreInventory);
  bool Cancel(const MosaicReservationHandle& reservation, bool restoreInventory) {
    return ReleaseReservation(reservation, restoreInventory);
  }
  void CancelAll(bool restoreInventory);
  void CollectCandidates(const TileShardSO* shard);
  const std::vector<const TilePatternRegionDefinition*>& Candidates() const { return _candidates; }

 private:
  void PublishReservation(const TilePatternRegionDefinition* definition, const TileShardSO* shard, bool reserved) const;
  /// Notes or strikes off the saved flight of a reservation whose shard the player's balance paid for.
  void NoteFlight(const MosaicPlacementReservation& reservation, bool inFlight) const;

  Handle<TilePatternManager> _patternManager;
  Handle<ShardInventoryManager> _inventoryManager;
  Handle<MosaicEventBus> _eventBus;
  std::set<int> _reservedPositions;
  std::set<MosaicReservationHandle> _reservations;
  std::vector<const TilePatternRegionDefinition*> _candidates;
};

}  // namespace Brackenhold::Meta::Mosaic
