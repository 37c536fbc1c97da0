/*
 * Keeps the set of reservations whose tiles are in the air and settles them as the presenter
 * reports back. A press or a tick drives the cadence, which calls TryLaunchHeldShard; that
 * reserves with the placement service and passes the reservation to the presenter. FlightLanded or
 * FlightCancelled comes back later, and a handler acts only if it can still take the reservation
 * out of the set. Configure comes before ConfigurePresentation, which reads the pattern manager
 * from the controller stored there.
 */
#include "meta/mosaic/board/flying/flying_tile_placement_controller.h"

#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "meta/mosaic/board/flying/mosaic_flying_tile_presenter.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/mosaic_placement_service.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"

namespace Brackenhold::Meta::Mosaic {

void FlyingTilePlacementController::Configure(TilePlacementController* controller,
                                              std::shared_ptr<MosaicPlacementService> service,
                                              std::shared_ptr<IMosaicRandom> randomSource) {
  // Compared before the fields below are overwritten. With the same pair, a null source leaves the
  // running random order where it is.
  const bool sameController = controller == _mechanicController.Get();
  const bool sameService = service == _placementService;
  _mechanicController = controller;
  _placementService = std::move(service);
  if (!sameController || !sameService || !_random) {
    SetRandomSource(std::move(randomSource));
  } else if (randomSource) {
    _random = std::move(randomSource);
  }
  if (!_cadence) _cadence.emplace(_settings.initialHoldDelay, _settings.repeatInterval);
  SubscribeToPresenter();
}

void FlyingTilePlacementController::SetRandomSource(std::shared_ptr<IMosaicRandom> randomSource) {
  _random = randomSource ? std::move(randomSource) : std::make_shared<SeededMosaicRandom>(_settings.randomSeed);
}

void FlyingTilePlacementController::ConfigurePresentation(Node* layer, Node* targetRect) {
  // The old presenter must be let go while its handle is still here, or its flights would go on
  // reporting.
  UnsubscribeFromPresenter();
  _presenter = layer ? &layer->GetOrAdd<MosaicFlyingTilePresenter>() : nullptr;
  if (_presenter) {
    TilePatternManager* manager = _mechanicController ? _mechanicController->PatternManager() : nullptr;
    _presenter->Configure(layer, targetRect, manager, &_animationSettings);
  }
  SubscribeToPresenter();
}

bool FlyingTilePlacementController::IsFlyingMechanicActive() const {
  return _mechanicController && _mechanicController->ActiveMechanic() == MosaicPlacementMechanic::FlyingTilePlacement;
}

void FlyingTilePlacementController::RefreshCadence() {
  if (!_cadence) _cadence.emplace(InitialHoldDelay(), RepeatInterval());
  // A wait already running keeps its length; the cadence takes up a new interval at its next
  // launch.
  _cadence->SetDelays(InitialHoldDelay(), RepeatInterval());
}

void FlyingTilePlacementController::BeginPress(const TileShardSO* shard, Node* sourceRect) {
  if (!IsFlyingMechanicActive() || !shard) return;
  // Ends an earlier hold. The shard and source are then set before the cadence is pressed, because
  // Press launches at once and TryLaunchHeldShard reads them.
  EndPress();
  _heldShard = shard;
  _heldSource = sourceRect;
  _pressFrame = Time::FrameCount();
  RefreshCadence();
  if (_settings.allowHoldRepeat) {
    _cadence->Press([this] { return TryLaunchHeldShard(); });
    WakeForTheNextLaunch();
  } else {
    TryLaunchHeldShard();
    EndPress();
  }
}

void FlyingTilePlacementController::EndPress() {
  if (_cadence) _cadence->Release();
  _heldShard = nullptr;
  _heldSource = nullptr;
}

void FlyingTilePlacementController::Tick() {
  if (!_cadence || !IsFlyingMechanicActive()) return;
  RefreshCadence();
  // The press's own frame began before the press, perhaps after a long wait on a still panel: none of it was held.
  const float held = Time::FrameCount() == _pressFrame ? 0 : Time::UnscaledDelta();
  // With the default delays, 0.6 s held in one tick launches twice: 0.6 less 0.32 leaves 0.28,
  // less 0.18 leaves 0.10, so the next tile is due in 0.08 s.
  _cadence->Tick(held, [this] { return TryLaunchHeldShard(); });
  WakeForTheNextLaunch();
}

void FlyingTilePlacementController::WakeForTheNextLaunch() {
  // Ticks come only in frames that run, so without this request a still panel would hold up the
  // next launch.
  if (_cadence && _cadence->IsHolding()) WakeIn(_cadence->SecondsUntilTheNextLaunch());
}

// The answer tells the cadence whether to go on holding, not whether a tile left: at the flight
// limit it is true without a launch.
bool FlyingTilePlacementController::TryLaunchHeldShard() {
  if (!_heldShard || !IsFlyingMechanicActive()) return false;
  // The hold goes on; this launch is skipped, not queued.
  if (ActiveFlightCount() >= MaximumTilesInFlight()) return true;
  if (!_placementService) return false;
  const ReservationResult result = _placementService->TryReserveRandom(_heldShard, _random.get());
  if (!result.reserved) return false;
  return TryPlayReservation(result.reservation, _heldSource.Get());
}

bool FlyingTilePlacementController::TryLaunchRegion(int position, Node* sourceRect) {
  if (!_placementService || !_mechanicController) return false;
  const TilePatternManager* manager = _mechanicController->PatternManager();
  const TileRegionRuntimeState* state = manager ? manager->TryGetState(position) : nullptr;
  if (!state) return false;
  const ReservationResult result = _placementService->TryReserveRegion(position, state->Definition().RequiredShard());
  return result.reserved && TryPlayReservation(result.reservation, sourceRect);
}

bool FlyingTilePlacementController::TryPlayReservation(const MosaicReservationHandle& reservation, Node* sourceRect) {
  // Entered before the flight starts, since the handlers ignore a reservation that is not in the
  // set. A refused flight is taken out again and its reservation released.
  _activeReservations.insert(reservation);
  if (_presenter && _presenter->PlayFlight(reservation, sourceRect)) {
    ++_successfulLaunchCount;
    return true;
  }
  _activeReservations.erase(reservation);
  _placementService->ReleaseReservation(reservation, true);
  return false;
}

void FlyingTilePlacementController::HandleFlightLanded(const MosaicReservationHandle& reservation) {
  // A reservation already settled is no longer in the set and is ignored. The loop then commits
  // step by step until the reservation is no longer active.
  if (!_activeReservations.erase(reservation) || !_placementService) return;
  while (reservation->IsActive()) {
    const int before = reservation->NextDefinitionIndex();
    _placementService->CommitNext(reservation);
    // A reservation of a service since replaced never moves on; it was released when the service was.
    if (reservation->IsActive() && reservation->NextDefinitionIndex() == before) break;
  }
}

void FlyingTilePlacementController::HandleFlightCancelled(const MosaicReservationHandle& reservation) {
  if (_activeReservations.erase(reservation) && _placementService) {
    _placementService->ReleaseReservation(reservation, true);
  }
}

void FlyingTilePlacementController::StopAndCancelFlights() {
  EndPress();
  // CancelAll reports flights that have not landed through HandleFlightCancelled, which releases
  // them. What is left in the set is copied and the set cleared before the releases, so a handler
  // called meanwhile cannot disturb the loop or release one again.
  if (_presenter) _presenter->CancelAll();
  const std::vector<MosaicReservationHandle> left(_activeReservations.begin(), _activeReservations.end());
  _activeReservations.clear();
  if (!_placementService) return;
  for (const auto& reservation : left) _placementService->ReleaseReservation(reservation, true);
}

void FlyingTilePlacementController::OnDeactivated() {
  // Cancelling comes before unsubscribing, because the cancellations arrive through these
  // subscriptions.
  StopAndCancelFlights();
  UnsubscribeFromPresenter();
}

void FlyingTilePlacementController::OnDestroyed() {
  StopAndCancelFlights();
  UnsubscribeFromPresenter();
}

void FlyingTilePlacementController::SubscribeToPresenter() {
  if (!_presenter) return;
  // Removing before adding keeps a single registration, although Configure, ConfigurePresentation
  // and OnActivated all come through here.
  const Delegate<MosaicReservationHandle> landed{this, &FlyingTilePlacementController::HandleFlightLanded};
  const Delegate<MosaicReservationHandle> cancelled{this, &FlyingTilePlacementController::HandleFlightCancelled};
  _presenter->FlightLanded.Remove(landed);
  _presenter->FlightLanded.Add(landed);
  _presenter->FlightCancelled.Remove(cancelled);
  _presenter->FlightCancelled.Add(cancelled);
}

void FlyingTilePlacementController::UnsubscribeFromPresenter() {
  if (!_presenter) return;
  _presenter->FlightLanded.Remove({this, &FlyingTilePlacementController::HandleFlightLanded});
  _presenter->FlightCancelled.Remove({this, &FlyingTilePlacementController::HandleFlightCancelled});
}

}  // namespace Brackenhold::Meta::Mosaic
