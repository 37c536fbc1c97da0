/*
 * Builds the shard row and turns touches on its buttons into calls on the placement controller. A
 * frame after the start the view registers the flying presentation, builds the buttons and
 * subscribes, in that order; from then on, bus events repaint counts and outlines. Each button
 * carries an input component that asks the controller for the active mechanic on every touch, so a
 * change of mechanic needs no rebuild.
 */
#include "meta/mosaic/board/views/mosaic_inventory_view.h"

#include "engine/core/waits.h"
#include "engine/ui/layout.h"
#include "meta/mosaic/board/model/shard_inventory_manager.h"
#include "meta/mosaic/board/placement/tile_placement_controller.h"
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"

namespace Brackenhold::Meta::Mosaic {

using enum MosaicPlacementMechanic;

void MosaicInventoryButtonInput::Initialize(const TileShardSO* shardDefinition,
                                            TilePlacementController* placementController, Node* buttonRect) {
  _shard = shardDefinition;
  _controller = placementController;
  _sourceRect = buttonRect;
}

void MosaicInventoryButtonInput::OnPointerPressed(const PointerEvent& /*event*/) {
  // A second finger on a button already held is ignored, so one button never begins two presses at
  // once.
  if (!_controller || _controller->ActiveMechanic() != FlyingTilePlacement || _ownsFlyingPress) return;
  // Set before the call, so that if the button is deactivated while the press begins,
  // EndFlyingPress still knows there is one to end.
  _ownsFlyingPress = true;
  _controller->BeginInventoryPress(_shard, _sourceRect.Get());
}

void MosaicInventoryButtonInput::OnPointerClicked(const PointerEvent& /*event*/) {
  // A held press also ends in a click; the mechanic test keeps that from selecting the shard under
  // flying placement.
  if (_controller && _controller->ActiveMechanic() == ManualPlacement) _controller->SelectShard(_shard);
}

// Release, leaving the button and deactivation may all follow one press; the flag lets the first
// end it and makes the rest do nothing. The mechanic is not tested, so a press begun under flying
// placement still ends after a switch to manual.
void MosaicInventoryButtonInput::EndFlyingPress() {
  if (!_ownsFlyingPress) return;
  _ownsFlyingPress = false;
  if (_controller) _controller->EndInventoryPress();
}

InventoryButtonView InventoryButtonView::Create(Node& parent, const TileShardSO& shard,
                                                TilePlacementController* controller) {
  InventoryButtonView view{BuildShardButton(parent, shard, true)};
  Node& node = view.button->GetNode();
  // The button's own node carries the input and is also passed as the source of the flight.
  node.Add<MosaicInventoryButtonInput>().Initialize(&shard, controller, &node);
  return view;
}

void MosaicInventoryView::Configure(Node* inventoryContent, TilePlacementController* controller,
                                    ShardInventoryManager* inventory, MosaicEventBus* bus) {
  _content = inventoryContent;
  _placementController = controller;
  _inventoryManager = inventory;
  _eventBus = bus;
}

Routine MosaicInventoryView::StartRoutineAfterAFrame() {
  co_await NextFrame();
  RegisterFlyingPresentation();
  BuildButtons();
  Subscribe();
}

void MosaicInventoryView::RegisterFlyingPresentation() {
  if (!_placementController) return;
  // Climbs to the topmost node, because the board's renderer sits elsewhere in the screen's tree
  // than this row.
  Node* canvas = &GetNode();
  while (canvas->Parent()) canvas = canvas->Parent();
  const auto* renderer = canvas->GetInChildren<TileMosaicRenderer>(Search::IncludeInactive);
  // Without a renderer nothing is registered. The method is public, so it can be called again once
  // the board exists.
  if (renderer) _placementController->RegisterFlyingPresentation(canvas, &renderer->TargetRect());
}

void MosaicInventoryView::BuildButtons() {
  if (!_content || !_inventoryManager || !_placementController) return;
  _row.Build(*_content, *_inventoryManager, _placementController.Get(), &InventoryButtonView::Create);
}

void MosaicInventoryView::Subscribe() {
  if (!_eventBus) return;
  _eventBus->InventoryChanged.SubscribeOnce({this, &MosaicInventoryView::HandleInventoryChanged});
  _eventBus->ShardSelected.SubscribeOnce({this, &MosaicInventoryView::HandleShardSelected});
}

void MosaicInventoryView::OnDestroyed() {
  if (!_eventBus) return;
  _eventBus->InventoryChanged.Unsubscribe({this, &MosaicInventoryView::HandleInventoryChanged});
  _eventBus->ShardSelected.Unsubscribe({this, &MosaicInventoryView::HandleShardSelected});
}

void MosaicInventoryView::HandleInventoryChanged(const InventoryChangedEvent& event) {
  // Builds the row now if a missing part or an empty stock left it without buttons, then applies
  // the event's amount.
  if (_row.IsEmpty()) BuildButtons();
  _row.ShowAmount(event);
}

void MosaicInventoryView::HandleShardSelected(const ShardSelectedEvent& event) { _row.ShowSelection(event); }

}  // namespace Brackenhold::Meta::Mosaic
