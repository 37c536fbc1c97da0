/*
 * Placements are checked against the region states, the positions already held and the stock, then
 * either finish in one call or live on as a reservation. A live reservation sits in
 * `_reservations` with its positions in `_reservedPositions`, and its shard is already spent.
 * CommitNext and ReleaseReservation end it: they take it out of the set and mark it inactive
 * before any refund, so a handle can end only once.
 */
#include "meta/mosaic/board/placement/mosaic_placement_service.h"

#include <algorithm>

#include "engine/core/enum_names.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/mosaic_flight_ledger.h"

namespace Brackenhold::Meta::Mosaic {

using enum PlacementFailureReason;

// The first failing check names the reason, so a completed region tapped with no shard selected
// reports RegionAlreadyCompleted, not NoSelectedShard. A valid result also proves that both
// managers are there, so callers use them without another check.
PlacementValidation MosaicPlacementService::ValidatePlacement(int position, const TileShardSO* shard,
                                                              bool allowOwnReservation) const {
  const TileRegionRuntimeState* state = _patternManager ? _patternManager->TryGetState(position) : nullptr;
  if (!state) return {.failureReason = UnknownRegion};
  if (state->IsCompleted() || (!allowOwnReservation && IsReserved(position))) {
    return {.failureReason = RegionAlreadyCompleted};
  }
  if (!shard) return {.failureReason = NoSelectedShard};
  if (state->Definition().RequiredShard() != shard) return {.failureReason = WrongColor};
  // A reservation's shard left the stock when it was made. If it was the last one, the stock is
  // now 0 and asking for 1 more would refuse the landing tile.
  if (!_inventoryManager || (!allowOwnReservation && !_inventoryManager->HasAtLeast(shard, 1))) {
    return {.failureReason = InsufficientShards};
  }
  return {.valid = true, .state = state};
}

PlacementResult MosaicPlacementService::TryPlaceImmediately(int position, const TileShardSO* shard) {
  const PlacementValidation validation = ValidatePlacement(position, shard, false);
  if (!validation.valid) return {.failureReason = validation.failureReason};
  if (!_inventoryManager->TryConsume(shard, 1)) return {.failureReason = InsufficientShards};
  if (_eventBus) _eventBus->Publish(ShardPlacedEvent{shard, position});
  if (_patternManager->TryCompleteRegion(position, shard)) return {.placed = true};
  // Spent but not placed: the shard goes back.
  _inventoryManager->Add(shard, 1);
  return {.failureReason = RegionAlreadyCompleted};
}

ReservationResult MosaicPlacementService::TryReserveRegion(int position, const TileShardSO* shard) {
  const PlacementValidation validation = ValidatePlacement(position, shard, false);
  if (!validation.valid) return {.failureReason = validation.failureReason};
  return TryCreateReservation(&validation.state->Definition(), shard);
}

ReservationResult MosaicPlacementService::TryReserveRandom(const TileShardSO* shard, IMosaicRandom* random) {
  if (!shard) return {.failureReason = NoSelectedShard};
  if (!_inventoryManager || !_inventoryManager->HasAtLeast(shard, 1)) return {.failureReason = InsufficientShards};
  CollectCandidates(shard);
  if (_candidates.empty()) return {.failureReason = NoValidTarget};
  SeededMosaicRandom fallback(0);
  IMosaicRandom& source = random ? *random : fallback;
  // The index is clamped whatever the source answers: with three candidates `last` is 2, the call
  // is Range(0, 3), and an answer of 3 still picks index 2.
  const int last = static_cast<int>(_candidates.size()) - 1;
  const int index = std::clamp(source.Range(0, last + 1), 0, last);
  return TryCreateReservation(_candidates[index], shard);
}

// Checks nothing about the region itself; the callers here have already ruled out completed, held
// and wrongly coloured ones. Only the stock can still refuse, through TryConsume.
ReservationResult MosaicPlacementService::TryCreateReservation(const TilePatternRegionDefinition* definition,
                                                               const TileShardSO* shard) {
  auto reservation =
      std::make_shared<MosaicPlacementReservation>(std::vector<const TilePatternRegionDefinition*>{definition}, shard);
  // Held before the shard is spent, so the region already counts as reserved while TryConsume
  // runs.
  for (const auto* covered : reservation->Definitions()) {
    if (covered) _reservedPositions.insert(covered->Position());
  }
  _reservations.insert(reservation);

  if (!_inventoryManager || !_inventoryManager->TryConsume(shard, 1)) {
    // Nothing was published or noted for this hold yet, so undoing it only takes the handle and
    // its positions back out.
    reservation->_isActive = false;
    _reservations.erase(reservation);
    for (const auto* covered : reservation->Definitions()) {
      if (covered) _reservedPositions.erase(covered->Position());
    }
    return {.failureReason = InsufficientShards};
  }
  NoteFlight(*reservation, true);
  for (const auto* covered : reservation->Definitions()) PublishReservation(covered, shard, true);
  return {.reserved = true, .reservation = std::move(reservation)};
}

// Tries one region per call, passing over null entries and regions that no longer validate. A null
// or ended handle, or one that this service does not hold, gives an empty result and changes
// nothing.
CommitResult MosaicPlacementService::CommitNext(const MosaicReservationHandle& reservation) {
  if (!reservation || !reservation->IsActive() || !_reservations.contains(reservation)) return {};
  MosaicPlacementReservation& held = *reservation;
  const TileShardSO* shard = held.Shard();
  const int count = static_cast<int>(held.Definitions().size());

  bool committed = false;
  while (held._nextDefinitionIndex < count) {
    // The index moves on before the attempt, so a region is not tried twice and ReleaseReservation
    // can start at the first one still held.
    const TilePatternRegionDefinition* definition = held.Definitions()[held._nextDefinitionIndex++];
    if (!definition) continue;
    const int position = definition->Position();
    _reservedPositions.erase(position);
    PublishReservation(definition, shard, false);
    if (!ValidatePlacement(position, shard, true).valid) continue;
    if (_eventBus) _eventBus->Publish(ShardPlacedEvent{shard, position});
    committed = _patternManager->TryCompleteRegion(position, shard);
    if (committed) ++held._completedRegionCount;
    break;
  }

  // With one region the index goes from 0 to 1, equals `count`, and the reservation ends below.
  // With three, a first commit leaves it at 1 and the reservation stays active for the next call.
  const bool hasRemainingRegions = held._nextDefinitionIndex < count;
  if (hasRemainingRegions) return {committed, true};

  // Ended before the refund, so that a commit or release made while Add runs is turned away and
  // cannot refund the shard again.
  _reservations.erase(reservation);
  held._isActive = false;
  if (held.CompletedRegionCount() == 0) {
    // A refund that nobody took leaves the flight on record, to be given back at the next start.
    if (_inventoryManager && _inventoryManager->Add(shard, 1)) NoteFlight(held, false);
    return {};
  }
  // The shard completed at least one region, so its ledger entry must go, or the next start would
  // give it back as well.
  NoteFlight(held, false);
  if (shard && shard->RestoresWholeFamily() && _eventBus) {
    _eventBus->Publish(ShardFamilyRestoredEvent{shard, held.CompletedRegionCount()});
  }
  return {committed, false};
}

bool MosaicPlacementService::Commit(const MosaicReservationHandle& reservation) {
  if (!reservation || !reservation->IsActive()) return false;
  bool any = false;
  while (reservation->IsActive()) {
    const auto before = reservation->NextDefinitionIndex();
    // CommitNext stands on the left of `||` so that it still runs once `any` is true.
    any = CommitNext(reservation).committed || any;
    // A reservation this service does not hold never moves on.
    if (reservation->IsActive() && reservation->NextDefinitionIndex() == before) break;
  }
  return any;
}

// Returns false, with nothing changed, for a handle that is null, ended or not held here. With
// `restoreInventory` false the shard stays spent and its ledger entry is struck off too.
bool MosaicPlacementService::ReleaseReservation(const MosaicReservationHandle& reservation, bool restoreInventory) {
  if (!reservation || !reservation->IsActive() || !_reservations.erase(reservation)) return false;
  MosaicPlacementReservation& held = *reservation;
  held._isActive = false;
  const auto& definitions = held.Definitions();
  // Earlier positions were freed by CommitNext and may belong to another reservation by now, so
  // only those from the next index on are let go.
  for (auto index = static_cast<std::size_t>(held.NextDefinitionIndex()); index < definitions.size(); ++index) {
    if (!definitions[index]) continue;
    _reservedPositions.erase(definitions[index]->Position());
    PublishReservation(definitions[index], held.Shard(), false);
  }
  const bool givenBack = restoreInventory && _inventoryManager && _inventoryManager->Add(held.Shard(), 1);
  // Kept on record when the refund found nobody to take it, as while the game quits, so the next start gives it.
  if (givenBack || !restoreInventory) NoteFlight(held, false);
  return true;
}

void MosaicPlacementService::CancelAll(bool restoreInventory) {
  if (_reservations.empty()) return;
  // ReleaseReservation erases from `_reservations`, which would invalidate an iterator walking
  // that set, so the loop runs over a copy.
  const std::vector<MosaicReservationHandle> snapshot(_reservations.begin(), _reservations.end());
  for (const auto& reservation : snapshot) ReleaseReservation(reservation, restoreInventory);
}

void MosaicPlacementService::CollectCandidates(const TileShardSO* shard) {
  _candidates.clear();
  if (!_patternManager || !_patternManager->ActivePattern()) return;
  for (const auto& region : _patternManager->ActivePattern()->Regions()) {
    if (!region) continue;
    const TileRegionRuntimeState* state = _patternManager->TryGetState(region->Position());
    if (!state || state->IsCompleted() || IsReserved(region->Position())) continue;
    if (region->RequiredShard() == shard) _candidates.push_back(&*region);
  }
}

void MosaicPlacementService::PublishReservation(const TilePatternRegionDefinition* definition, const TileShardSO* shard,
                                                bool reserved) const {
  if (_eventBus) _eventBus->Publish(RegionReservationChangedEvent{definition, shard, reserved});
}

// Shards without a managed variable are not recorded. Noting and striking off build the record the
// same way, from the first region, because StrikeOff looks for an equal one.
void MosaicPlacementService::NoteFlight(const MosaicPlacementReservation& reservation, bool inFlight) const {
  const TilePatternRegionDefinition* definition = reservation.Definition();
  if (!definition || !ShardInventoryManager::TryGetManagedVariable(reservation.Shard())) return;
  const TilePatternSO* pattern = _patternManager ? _patternManager->ActivePattern() : nullptr;
  const MosaicFlightRecord flight{EnumName(reservation.Shard()->ResourceType()),
                                  pattern ? pattern->PatternId() : std::string(), definition->RegionId()};
  inFlight ? MosaicFlightLedger::Note(flight) : MosaicFlightLedger::StrikeOff(flight);
}

}  // namespace Brackenhold::Meta::Mosaic
