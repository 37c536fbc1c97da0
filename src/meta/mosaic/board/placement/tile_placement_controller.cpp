/*
 * Both mechanics work through one placement service, which is handed to the flying component
 * whenever that component is asked for. Manual taps go from SelectShard to SelectRegion and are
 * placed at once; inventory presses are passed on to the flying component. Reservations live
 * inside the service, so a reconfiguration or a pattern load first cancels them in the old service
 * and only then makes a new one.
 */
#include "meta/mosaic/board/placement/tile_placement_controller.h"

#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/board/flying/flying_tile_placement_controller.h"
#include "meta/mosaic/board/flying/mosaic_flying_tile_presenter.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"

namespace Brackenhold::Meta::Mosaic {

using enum MosaicPlacementMechanic;

MosaicPlacementService* TilePlacementController::PlacementService() { return EnsurePlacementService(); }

FlyingTilePlacementController* TilePlacementController::FlyingPlacementController() {
  return EnsureFlyingPlacementController();
}

bool TilePlacementController::CanLaunchFlyingTile() {
  FlyingTilePlacementController* flying = EnsureFlyingPlacementController();
  return flying && flying->CanLaunchFlight();
}

float TilePlacementController::FlyingTileInitialHoldDelay() {
  FlyingTilePlacementController* flying = EnsureFlyingPlacementController();
  return flying ? flying->InitialHoldDelay() : 0;
}

float TilePlacementController::FlyingTileRepeatInterval() {
  FlyingTilePlacementController* flying = EnsureFlyingPlacementController();
  return flying ? flying->RepeatInterval() : 0.01f;
}

// If Configure has not run yet, there is no bus to subscribe to and no service can be made;
// Configure then does both.
void TilePlacementController::OnCreated() {
  SubscribeToEventBus();
  EnsurePlacementService();
  EnsureFlyingPlacementController();
}

void TilePlacementController::OnDeactivated() { CancelFlightsAndReservations(); }

void TilePlacementController::Configure(TilePatternManager* manager, ShardInventoryManager* inventory,
                                        MosaicEventBus* bus) {
  // Must come before `_eventBus` is replaced, or the handler would stay subscribed on the old bus.
  UnsubscribeFromEventBus();
  _patternManager = manager;
  _inventoryManager = inventory;
  _eventBus = bus;
  SubscribeToEventBus();
  // The flights still work with the old service, so each one cancelled gives its shard back.
  if (_placementService) CancelFlightsAndReservations();
  RenewPlacementService();
}

// Flights and selection end under the old mechanic, and the event goes out last, so its listeners
// already read the new one from ActiveMechanic. Setting the current mechanic again returns early
// and leaves running flights alone.
void TilePlacementController::SetMechanic(MosaicPlacementMechanic mechanic) {
  if (mechanic == _activeMechanic) return;
  CancelFlightsAndReservations();
  ClearSelection();
  const MosaicPlacementMechanic previous = _activeMechanic;
  _activeMechanic = mechanic;
  EnsureFlyingPlacementController();
  if (_eventBus) _eventBus->Publish(PlacementMechanicChangedEvent{previous, mechanic});
}

// A null shard is accepted as a deselection. A shard that is out of stock is refused and the
// previous selection stays.
void TilePlacementController::SelectShard(const TileShardSO* shard) {
  if (_activeMechanic != ManualPlacement) return;
  if (!shard || (_inventoryManager && _inventoryManager->GetAmount(shard) > 0)) {
    _selectedShard = shard;
    if (_eventBus) _eventBus->Publish(ShardSelectedEvent{shard});
    return;
  }
  // The position is -1 because no region is involved. The event carries the refused shard, while
  // Reject would send the selected one.
  if (_eventBus) _eventBus->Publish(PlacementRejectedEvent{-1, PlacementFailureReason::InsufficientShards, shard});
}

void TilePlacementController::ClearShardSelection() { ClearSelection(); }

void TilePlacementController::ClearSelection() {
  _selectedShard = nullptr;
  if (_eventBus) _eventBus->Publish(ShardSelectedEvent{});
}

void TilePlacementController::SelectRegion(int position) {
  if (_activeMechanic != ManualPlacement) return;
  if (_eventBus) _eventBus->Publish(RegionSelectedEvent{position});
  // Stays the reported reason when no service can be made.
  PlacementFailureReason reason = PlacementFailureReason::UnknownRegion;
  if (MosaicPlacementService* service = EnsurePlacementService()) {
    const PlacementResult result = service->TryPlaceImmediately(position, _selectedShard);
    if (result.placed) {
      // The selection survives while stock remains: with two shards the first placement leaves one
      // and keeps it, the second leaves none and clears it.
      if (_selectedShard && (!_inventoryManager || _inventoryManager->GetAmount(_selectedShard) <= 0)) {
        ClearSelection();
      }
      return;
    }
    reason = result.failureReason;
  }
  Reject(position, reason);
}

void TilePlacementController::Reject(int position, PlacementFailureReason reason) {
  if (_eventBus) _eventBus->Publish(PlacementRejectedEvent{position, reason, _selectedShard});
}

void TilePlacementController::BeginInventoryPress(const TileShardSO* shard, Node* sourceRect) {
  if (_activeMechanic != FlyingTilePlacement) return;
  if (FlyingTilePlacementController* flying = EnsureFlyingPlacementController()) flying->BeginPress(shard, sourceRect);
}

// Goes to the component directly, since without one there is no press to end. The mechanic is not
// checked, so a press can still end after a switch.
void TilePlacementController::EndInventoryPress() {
  if (_flyingPlacementController) _flyingPlacementController->EndPress();
}

bool TilePlacementController::TryLaunchRegionFlight(int position, Node* sourceRect) {
  FlyingTilePlacementController* flying = EnsureFlyingPlacementController();
  return flying && flying->TryLaunchRegion(position, sourceRect);
}

MosaicFlyingTilePresenter* TilePlacementController::FindPresenterForBoard(Node* boardTarget, Node* canvasRoot) {
  for (Node* node = boardTarget; node; node = node->Parent()) {
    // Searching under the board first and widening node by node picks the presenter nearest to the
    // board. The canvas is searched too before the climb stops.
    if (auto* presenter = node->GetInChildren<MosaicFlyingTilePresenter>(Search::IncludeInactive)) return presenter;
    if (node == canvasRoot) break;
  }
  return nullptr;
}

void TilePlacementController::RegisterFlyingPresentation(Node* canvasRoot, Node* boardTarget) {
  if (!canvasRoot || !boardTarget) return;
  if (MosaicFlyingTilePresenter* presenter = FindPresenterForBoard(boardTarget, canvasRoot)) {
    _flightAnimationLayer = &presenter->GetNode();
  }
  if (!_flightAnimationLayer) {
    // Looked up by name first, so a layer already under the canvas is reused, with its own layout,
    // instead of adding a second one.
    Node* layer = canvasRoot->Find(kFlyingTileLayerName);
    if (!layer) {
      layer = &canvasRoot->AddChild(kFlyingTileLayerName);
      layer->Stretch();
      layer->SetPivot(Anchor::kCenter);
    }
    _flightAnimationLayer = layer;
  }
  Node& layer = *_flightAnimationLayer;
  // The presenter search includes inactive nodes, and tiles under an inactive layer would not
  // show.
  if (!layer.IsActiveSelf()) layer.SetActive(true);
  // Above the board and the controls.
  layer.BringToFront();
  if (FlyingTilePlacementController* flying = EnsureFlyingPlacementController()) {
    flying->ConfigurePresentation(&layer, boardTarget);
  }
}

MosaicPlacementService* TilePlacementController::EnsurePlacementService() {
  if (!_placementService && _patternManager && _inventoryManager) {
    _placementService = std::make_shared<MosaicPlacementService>(_patternManager, _inventoryManager, _eventBus);
  }
  return _placementService.get();
}

FlyingTilePlacementController* TilePlacementController::EnsureFlyingPlacementController() {
  if (!_flyingPlacementController) {
    _flyingPlacementController = &GetNode().GetOrAdd<FlyingTilePlacementController>();
  }
  // Repeated on each call so that the component works with the current service; while there is
  // none, the component is returned unconfigured.
  if (EnsurePlacementService()) {
    _flyingPlacementController->Configure(this, _placementService, nullptr);
  }
  return _flyingPlacementController.Get();
}

void TilePlacementController::HandlePatternLoaded(const PatternLoadedEvent& /*event*/) {
  CancelFlightsAndReservations();
  ClearSelection();
  RenewPlacementService();
}

// Unlike EnsurePlacementService, this replaces the service even when a manager is null;
// ValidatePlacement then refuses placements.
void TilePlacementController::RenewPlacementService() {
  _placementService = std::make_shared<MosaicPlacementService>(_patternManager, _inventoryManager, _eventBus);
  if (_flyingPlacementController) _flyingPlacementController->Configure(this, _placementService, nullptr);
}

void TilePlacementController::CancelFlightsAndReservations() {
  // The flights go first. Reservations they have ended are gone from the service, so CancelAll
  // refunds only what is left.
  if (_flyingPlacementController) _flyingPlacementController->StopAndCancelFlights();
  if (_placementService) _placementService->CancelAll(true);
}

void TilePlacementController::SubscribeToEventBus() {
  if (_eventBus) _eventBus->PatternLoaded.SubscribeOnce({this, &TilePlacementController::HandlePatternLoaded});
}

// Also runs on destruction, so that the bus does not go on calling a destroyed component.
void TilePlacementController::UnsubscribeFromEventBus() {
  if (_eventBus) _eventBus->PatternLoaded.Unsubscribe({this, &TilePlacementController::HandlePatternLoaded});
}

}  // namespace Brackenhold::Meta::Mosaic
