/*
 * Ties one region of the pattern to a button: clicks go out to the placement controller, and
 * results come back through the event bus. Initialize stores the collaborators, subscribes and
 * draws the first state; after that, selection, stock and completion events call RefreshState,
 * which recomputes clickability and alpha from the managers. Completion and rejection events for
 * this region also start a short motion through PlayFeedback. The region's Position is the key
 * throughout: for its state, its selection and matching events.
 */
#include "meta/mosaic/board/views/mosaic_region_button.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/model/tile_pattern_manager.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSuccessSeconds = 0.34f;
constexpr float kFailureSeconds = 0.22f;

}  // namespace

void MosaicRegionButton::Initialize(const TilePatternRegionDefinition* regionDefinition,
                                    TilePatternManager* patternManager, ShardInventoryManager* inventoryManager,
                                    TilePlacementController* placementController, MosaicEventBus* eventBus) {
  _definition = regionDefinition;
  _patternManager = patternManager;
  _inventoryManager = inventoryManager;
  _placementController = placementController;
  _eventBus = eventBus;
  _button = GetNode().Get<Button>();
  _image = GetNode().Get<Graphic>();
  _ownRect = &GetNode();
  // OnDestroyed removes this same receiver and method pair, so the two must stay alike.
  if (_button) _button->onClick.Add({this, &MosaicRegionButton::HandleClicked});
  Subscribe();
  // Events report only later changes, so the state that already stands is drawn once here.
  RefreshState();
}

void MosaicRegionButton::HandleClicked() {
  if (_placementController && _definition) _placementController->SelectRegion(_definition->Position());
}

void MosaicRegionButton::RefreshState() {
  if (!_button || !_definition || !_patternManager) return;
  const TileRegionRuntimeState* state = _patternManager->TryGetState(_definition->Position());
  // A region without a runtime state counts as not completed and stays clickable.
  const bool completed = state && state->IsCompleted();
  _button->SetInteractable(!completed);
  float alpha = kRestingAlpha;
  const TileShardSO* selected = _placementController ? _placementController->SelectedShard() : nullptr;
  // The stronger alpha needs all of these: region still open, selected shard the required one, and
  // at least one in stock. A completed region keeps the resting alpha even while its shard is
  // selected.
  if (!completed && selected && selected == _definition->RequiredShard() && _inventoryManager) {
    alpha = _inventoryManager->HasAtLeast(selected, 1) ? kFittingAlpha : kRestingAlpha;
  }
  if (_image) _image->SetColor(Color::White().WithAlpha(alpha));
}

void MosaicRegionButton::PlayFeedback(bool success) {
  // One motion runs at a time, since two would write the same scale and position. A stopped
  // routine does not reach its own reset, so a cut-off swell keeps its scale until the next motion
  // sets it.
  StopRoutine(_feedbackRoutine);
  _feedbackRoutine = StartRoutine(FeedbackRoutine(success));
}

Routine MosaicRegionButton::FeedbackRoutine(bool success) {
  if (!_ownRect) co_return;
  Node& node = *_ownRect;
  // An interrupted shake's position is the new start.
  const Vec2 restingPosition = node.Position();
  const float duration = success ? kSuccessSeconds : kFailureSeconds;
  // From the frame after its start: the starting frame's time, after a still moment the loop's whole wait, is none
  // of the motion's.
  float elapsed = 0;
  while (elapsed < duration) {
    co_await NextFrame();
    elapsed += Time::UnscaledDelta();
    const float t = Clamp01(elapsed / duration);
    // The swell is half a sine wave: scale 1 at the start, 1.08 at t = 0.5, back to 1 at t = 1.
    // The shake makes three full swings while (1 - t) shrinks them: about +5.5 at t = 1/12, about
    // -4.5 at t = 1/4.
    if (success) {
      node.SetScale(1 + 0.08f * std::sin(kPi * t));
    } else {
      node.SetPosition(restingPosition + Vec2((1 - t) * std::sin(6 * kPi * t) * 6, 0));
    }
  }
  // Lands on exact values whatever the last frame's t was, and also clears a scale left by an
  // interrupted swell.
  node.SetScale(1).SetPosition(restingPosition);
  // IsPlayingFeedback reads this handle, so it is emptied once the motion is over.
  _feedbackRoutine = {};
}

void MosaicRegionButton::HandleRegionCompleted(const RegionCompletedEvent& event) {
  // Only the region's own completion swells it, while the refresh runs for any region's.
  if (_definition && event.RegionPosition() == _definition->Position()) PlayFeedback(true);
  RefreshState();
}

void MosaicRegionButton::HandlePlacementRejected(const PlacementRejectedEvent& event) {
  if (_definition && event.RegionPosition == _definition->Position()) PlayFeedback(false);
}

void MosaicRegionButton::Subscribe() {
  // The flag is set only once a bus exists, so a call without one can be repeated later, and a
  // second call with one adds no handler twice.
  if (_subscribed || !_eventBus) return;
  _subscribed = true;
  _eventBus->ShardSelected.Subscribe({this, &MosaicRegionButton::HandleShardSelected});
  _eventBus->InventoryChanged.Subscribe({this, &MosaicRegionButton::HandleInventoryChanged});
  _eventBus->RegionCompleted.Subscribe({this, &MosaicRegionButton::HandleRegionCompleted});
  _eventBus->PlacementRejected.Subscribe({this, &MosaicRegionButton::HandlePlacementRejected});
}

void MosaicRegionButton::Unsubscribe() {
  if (!_subscribed || !_eventBus) return;
  _subscribed = false;
  _eventBus->ShardSelected.Unsubscribe({this, &MosaicRegionButton::HandleShardSelected});
  _eventBus->InventoryChanged.Unsubscribe({this, &MosaicRegionButton::HandleInventoryChanged});
  _eventBus->RegionCompleted.Unsubscribe({this, &MosaicRegionButton::HandleRegionCompleted});
  _eventBus->PlacementRejected.Unsubscribe({this, &MosaicRegionButton::HandlePlacementRejected});
}

void MosaicRegionButton::OnDestroyed() {
  if (_button) _button->onClick.Remove({this, &MosaicRegionButton::HandleClicked});
  Unsubscribe();
}

}  // namespace Brackenhold::Meta::Mosaic
